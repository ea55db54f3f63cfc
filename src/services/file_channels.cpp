/*
 * Gives the program one output and one input file that all callers share. The opening functions go
 * through openOn, which checks the channel and the path and raises a numbered error; writes go
 * through writeBytes, which needs an open output channel. A channel must be closed before it can
 * be opened again. The two functions used for the log catch these errors and report them, while
 * the others let them reach the caller.
 */
#include "services/file_channels.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <bit>
#include <memory>

#include "platform/ansi_text.h"
#include "platform/host_path.h"
#include "services/error_report.h"

namespace nuvrel {

namespace {

const QString kLogOrigin = QStringLiteral("GeraLog");

// A null pointer means the channel is free.
struct FileChannels {
    std::unique_ptr<QFile> output;  // 111
    std::unique_ptr<QFile> input;   // 110
};

FileChannels& channels() {
    static FileChannels fileChannels;
    return fileChannels;
}

[[noreturn]] void raise(int number, const QString& description) {
    throw RuntimeError(number, description);
}

// Opens the host file in mode on the channel, which must be free.
void openOn(std::unique_ptr<QFile>& channel, const QString& path, QIODevice::OpenMode mode) {
    // The order of the checks decides the error number: a busy channel gives 55, a missing folder
    // 76, a missing file 53 and a refused open 75.
    if (channel) {
        raise(channel_errors::kFileAlreadyOpen, QStringLiteral("File already open"));
    }
    const QString hostPath = toHostPath(path);
    if (!QFileInfo(hostPath).absoluteDir().exists()) {
        raise(channel_errors::kPathNotFound, QStringLiteral("Path not found: ") + path);
    }
    // ReadWrite includes the WriteOnly bit, so only input files must already exist; the other
    // modes may create theirs.
    if ((mode & QIODevice::WriteOnly) == 0 && !QFileInfo::exists(hostPath)) {
        raise(channel_errors::kFileNotFound, QStringLiteral("File not found: ") + path);
    }
    auto file = std::make_unique<QFile>(hostPath);
    if (!file->open(mode)) {
        raise(channel_errors::kFileAccessError, QStringLiteral("Path/File access error: ") + path);
    }
    // The channel takes the file only once it is open, so a failed open leaves the channel free.
    channel = std::move(file);
}

QFile& openChannel(const std::unique_ptr<QFile>& channel) {
    if (!channel) {
        raise(channel_errors::kBadFileNumber, QStringLiteral("Bad file name or number"));
    }
    return *channel;
}

void writeBytes(const QByteArray& bytes) {
    QFile& file = openChannel(channels().output);
    // Catches both a partial write and the -1 that QFile answers on an error.
    if (file.write(bytes) != bytes.size()) {
        raise(channel_errors::kDeviceError,
              QStringLiteral("Device I/O error: ") + file.errorString());
    }
}

template <typename Integer>
QByteArray littleEndian(Integer value) {
    QByteArray bytes(sizeof(Integer), Qt::Uninitialized);
    // Fixes the byte order whatever the machine: a 16-bit 258 becomes the bytes 02 01.
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray binaryForm(const QVariant& value) {
    // The stored type decides the width, not the size of the number: 5 takes two bytes as a short
    // and four as an int. Callers must therefore choose the type that the file's layout expects.
    switch (value.typeId()) {
        case QMetaType::QString:
            return toAnsi(value.toString());
        case QMetaType::QByteArray:
            return value.toByteArray();
        case QMetaType::Bool:
            return littleEndian<qint16>(value.toBool() ? -1 : 0);
        case QMetaType::Short:
        case QMetaType::UShort:
            return littleEndian<qint16>(static_cast<qint16>(value.toInt()));
        case QMetaType::Int:
        case QMetaType::UInt:
            return littleEndian<qint32>(value.toInt());
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            return littleEndian<qint64>(value.toLongLong());
        case QMetaType::Double:
            // Copies the bit pattern of the double; a plain conversion to an integer would lose
            // the fraction.
            return littleEndian<quint64>(std::bit_cast<quint64>(value.toDouble()));
        default:
            raise(runtime_errors::kTypeMismatch, QStringLiteral("Type mismatch"));
    }
}

}  // namespace

bool OpenAppendFile(const QString& path) {
    try {
        openOn(channels().output, path, QIODevice::WriteOnly | QIODevice::Append);
        return true;
    } catch (const RuntimeError& error) {
        ReportRunTimeError(kLogOrigin, QStringLiteral("GabrirLog"), path, error);
        return false;
    }
}

void PrintLine(const QString& text) {
    try {
        writeBytes(toAnsi(text) + QByteArrayLiteral("\r\n"));
    } catch (const RuntimeError& error) {
        ReportRunTimeError(kLogOrigin, QStringLiteral("Ggravar"), text, error);
    }
}

void OpenOutputFile(const QString& path) {
    openOn(channels().output, path, QIODevice::WriteOnly | QIODevice::Truncate);
}

void OpenBinaryFile(const QString& path) {
    openOn(channels().output, path, QIODevice::ReadWrite);
}

void OpenInputFile(const QString& path) {
    openOn(channels().input, path, QIODevice::ReadOnly);
}

void CloseOutputFile() {
    // Destroying the QFile writes out what is still buffered and closes the file.
    channels().output.reset();
}

void CloseInputFile() {
    channels().input.reset();
}

void PutBinary(const QVariant& value) {
    writeBytes(binaryForm(value));
}

void ReadTextLine(QString& line) {
    QFile& file = openChannel(channels().input);
    if (file.atEnd()) {
        line = QStringLiteral("#EOF");
        return;
    }
    QByteArray bytes;
    char character = 0;
    while (file.getChar(&character)) {
        if (character == '\n') {
            break;
        }
        if (character == '\r') {
            char next = 0;
            // Looks ahead without consuming, so a lone CR does not swallow the next line's first
            // character: "a", CR, "b" reads as "a" and then "b".
            if (file.peek(&next, 1) == 1 && next == '\n') {
                file.getChar(&next);
            }
            break;
        }
        bytes.append(character);
    }
    // Reached at the end of the file too, so a last line without a line break is still delivered.
    line = fromAnsi(bytes);
}

}  // namespace nuvrel
