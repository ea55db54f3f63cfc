#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace nuvrel::fuzz {

inline QByteArray bytesOf(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// Two texts from one input: before and after its first newline.
inline std::pair<QString, QString> splitAtNewline(const uint8_t* data, size_t size) {
    const QByteArray bytes = bytesOf(data, size);
    const qsizetype newline = bytes.indexOf('\n');
    if (newline < 0) {
        return {QString::fromUtf8(bytes), QString()};
    }
    return {QString::fromUtf8(bytes.left(newline)), QString::fromUtf8(bytes.mid(newline + 1))};
}

// The readers under test take a file: the input is written to one scratch file per process.
inline QString scratchFile(const QByteArray& content, const char* name) {
    static QTemporaryDir directory;
    const QString path = directory.filePath(QString::fromLatin1(name));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(content) != content.size()) {
        __builtin_trap();
    }
    return path;
}

}  // namespace nuvrel::fuzz
