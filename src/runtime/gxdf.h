#pragma once

#include <QFile>
#include <QString>
#include <QStringList>
#include <memory>

namespace nuvrel {

// Status codes of the delimited-file layer.
namespace gxdf_status {
inline constexpr short kDone = 0;
inline constexpr short kWrongState = -1;
inline constexpr short kNotFound = -2;
inline constexpr short kReadFailed = -3;
inline constexpr short kEndOfFile = -4;
inline constexpr short kBadField = -5;
inline constexpr short kTextCut = -6;
inline constexpr short kInvalidDate = -7;
inline constexpr short kOpenFailed = -8;
inline constexpr short kUnknownDateFormat = -10;
}  // namespace gxdf_status

// Reads or writes a text file line by line, each line fields joined by a field delimiter and
// text fields optionally between text delimiters. One file at a time; every operation answers a
// status code. Files are written in the ANSI code page with CR LF; they are read in the ANSI
// code page, UTF-16 (FF first byte) or UTF-8 (EF first byte). File names are host paths.
class GXDF {
public:
    GXDF();
    ~GXDF();
    GXDF(const GXDF&) = delete;
    GXDF& operator=(const GXDF&) = delete;

    short CGXDFROpen(const QString& fileName, qint32 lineLength, const QString& delim,
                     const QString& strDelim);
    short CGXDFRClose();
    short CGXDFRNext();
    short CGXDFRGetText(QString& value, qint32 size);
    short CGXDFRGetNumber(double& value);
    short CGXDFRGetDate(double& value, const QString& format, const QString& separator);

    short CGXDFWOpen(const QString& fileName, const QString& delim, const QString& strDelim,
                     double append, const QString& encoding);
    short CGXDFWClose();
    short CGXDFWNext();
    short CGXDFWPutText(const QString& value, qint32 length = -1);
    short CGXDFWPutNumber(double value, short scale);
    short CGXDFWPutDate(double value, const QString& format, const QString& separator);
    // Writes a whole line already in the file's code page, with its CR LF; for writers of many
    // lines that render their fields themselves.
    short writeEncodedLine(QByteArrayView bytes);

    // Back to the first line of the file open for reading, on the same handle: a second pass
    // reads the very file the first one read, even if another took its name meanwhile.
    short rewind();

    bool isOpen() const { return !IsClosed; }
    bool isWriting() const { return IsWriting; }
    // The line last read, as it stands in the file (without its line break).
    const QString& currentLine() const { return InLine; }
    // Whether that line ended with a line break: a file's last line may not.
    bool currentLineEnded() const { return lineEnded_; }

    // 1 UTF-16 little-endian (FF first byte, or no byte at all), 2 UTF-8 (EF), 0 ANSI.
    static short GetEncoding(const QString& fileName);
    static QString ConvertUTF8ToUniCode(const QString& ansiLine, bool& complete);
    static qint32 ToUTF16(const QByteArray& bytes);

private:
    static QString DatePicture(const QString& format, const QString& separator);
    bool takeField(QString& field);
    bool readRawLine(QByteArray& line);
    void skipByteOrderMark();

    std::unique_ptr<QFile> Stream;
    bool IsClosed = true;
    QString FieldDelim;
    QString TextDelim;
    QString OutLine;
    QString InLine;
    QString PendingSep;
    QStringList Fields;
    QStringList DateParts;
    short NextField = 0;
    bool NoMoreFields = true;
    bool IsWriting = false;
    short InEncoding = 0;
    bool firstLine_ = true;
    bool lineEnded_ = false;
    QByteArray rawLine_;  // the bytes of the line read last, kept for its capacity
};

}  // namespace nuvrel
