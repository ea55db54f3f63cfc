/*
 * Reads and writes text files of delimited fields, one file at a time per object. A reader calls
 * CGXDFROpen, then CGXDFRNext for each line, which splits it into Fields for the Get calls to take
 * in order, and finally CGXDFRClose. A writer calls CGXDFWOpen, collects fields in OutLine with
 * the Put calls, sends each line with CGXDFWNext and ends with CGXDFWClose. IsClosed and IsWriting
 * record which of the two sequences is under way, and a call that finds the wrong state answers
 * kWrongState.
 */
#include "runtime/gxdf.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

#include "platform/ansi_text.h"
#include "platform/platform_settings.h"
#include "runtime/date_picture.h"
#include "runtime/date_serial.h"
#include "runtime/decimal_digits.h"
#include "runtime/number_parsing.h"
#include "runtime/string_functions.h"

namespace nuvrel {

namespace {

QString delimiterOf(const QString& delim) {
    // The two characters "\t" stand for a tab; any other delimiter is used as given and may be
    // longer than one character.
    return delim == QLatin1String("\\t") ? QStringLiteral("\t") : delim;
}

// A whole number from a date part; nothing when the part is not one.
std::optional<int> wholeNumber(const QString& part) {
    bool valid = false;
    // valid turns false for an empty part, stray characters or a number outside int; "07" gives 7.
    const int number = part.trimmed().toInt(&valid);
    return valid ? std::optional(number) : std::nullopt;
}

// The parts are still text here. Once they sit in named slots, the later checks no longer depend
// on the order in the file.
struct DayMonthYear {
    QString day;
    QString month;
    QString year;
};

// Puts three parts read from left to right into their slots: for "ymd" the parts 2024, 03, 05 give
// day 05, month 03, year 2024. Format names must be in lower case; any other gives nothing, which
// becomes kUnknownDateFormat.
std::optional<DayMonthYear> byFormat(const QString& format, const QString& first,
                                     const QString& second, const QString& third) {
    if (format == QLatin1String("mdy")) {
        return DayMonthYear{second, first, third};
    }
    if (format == QLatin1String("ymd")) {
        return DayMonthYear{third, second, first};
    }
    if (format == QLatin1String("dmy")) {
        return DayMonthYear{first, second, third};
    }
    return std::nullopt;
}

}  // namespace

GXDF::GXDF() = default;

GXDF::~GXDF() = default;

// Judges by the first byte alone: FF gives 1 (two bytes per character), EF gives 2 (UTF-8),
// anything else 0 (ANSI). A file that is empty or cannot be opened gives 1.
short GXDF::GetEncoding(const QString& fileName) {
    QFile file(fileName);
    char first = 0;
    if (!file.open(QIODevice::ReadOnly) || !file.getChar(&first)) {
        return 1;
    }
    const auto byte = static_cast<unsigned char>(first);
    if (byte == 0xFF) {
        return 1;
    }
    return byte == 0xEF ? 2 : 0;
}

short GXDF::CGXDFROpen(const QString& fileName, qint32 /*lineLength*/, const QString& delim,
                       const QString& strDelim) {
    if (!IsClosed) {
        return gxdf_status::kWrongState;
    }
    FieldDelim = delimiterOf(delim);
    TextDelim = strDelim;
    InEncoding = GetEncoding(fileName);
    // The file stays in a local pointer until it is open, so after a failure Stream and IsClosed
    // are unchanged and another open can be tried.
    auto file = std::make_unique<QFile>(fileName);
    if (!QFileInfo::exists(fileName)) {
        return gxdf_status::kNotFound;
    }
    if (!file->open(QIODevice::ReadOnly)) {
        return gxdf_status::kOpenFailed;
    }
    Stream = std::move(file);
    skipByteOrderMark();
    IsClosed = false;
    // There are no fields before the first CGXDFRNext, so a Get call made too early answers
    // kWrongState.
    NoMoreFields = true;
    firstLine_ = true;
    return gxdf_status::kDone;
}

void GXDF::skipByteOrderMark() {
    // Only two-byte text loses its mark here; CGXDFRNext removes the UTF-8 mark after decoding the
    // first line.
    if (InEncoding != 1) {
        return;
    }
    char bom[2];
    // peek does not move the position, so a file without the mark loses no bytes.
    if (Stream->peek(bom, 2) == 2 && static_cast<unsigned char>(bom[0]) == 0xFF &&
        static_cast<unsigned char>(bom[1]) == 0xFE) {
        Stream->skip(2);
    }
}

short GXDF::rewind() {
    // The state tests must come first, because Stream is null while the object is closed.
    if (IsClosed || IsWriting || !Stream->seek(0)) {
        return gxdf_status::kWrongState;
    }
    // Seeking to 0 puts the mark back in front, so it is skipped again. The rest restores the
    // state after an open: CGXDFRNext must be called before the next field is taken.
    skipByteOrderMark();
    InLine.clear();
    NoMoreFields = true;
    firstLine_ = true;
    return gxdf_status::kDone;
}

short GXDF::CGXDFRClose() {
    if (IsClosed || IsWriting) {
        return gxdf_status::kWrongState;
    }
    Stream->close();
    Stream.reset();
    IsClosed = true;
    return gxdf_status::kDone;
}

// Puts the next line, without its line end, into line. lineEnded_ tells whether an LF closed it or
// the file simply ended.
bool GXDF::readRawLine(QByteArray& line) {
    // truncate keeps the capacity gained from earlier lines, which the resize below uses again;
    // clear would give it up.
    line.truncate(0);
    lineEnded_ = false;
    if (InEncoding == 1) {
        // Two bytes per character; the line ends at LF (0A 00).
        while (true) {
            char pair[2];
            const qint64 got = Stream->read(pair, 2);
            if (got < 2) {
                // No bytes means a regular end, and what was collected counts as the last line. A
                // single byte is half a character and a negative count is a read error; both
                // answer false.
                return got == 0;
            }
            // Both bytes are tested, since a character such as U+010A is stored as 0A 01 and must
            // not end the line.
            if (pair[0] == '\n' && pair[1] == 0) {
                lineEnded_ = true;
                break;
            }
            line.append(pair, 2);
        }
        // Drops the CR (0D 00) of a CR LF pair.
        if (line.size() >= 2 && line[line.size() - 2] == '\r' && line[line.size() - 1] == 0) {
            line.chop(2);
        }
        return true;
    }
    // One buffer for every line: a fresh array per line costs more than reading it.
    constexpr qsizetype kFirstCapacity = 512;
    line.resize(std::max(line.capacity(), kFirstCapacity));
    qsizetype filled = 0;
    while (true) {
        // readLine stops after LF and leaves room for its terminating zero.
        const qint64 got = Stream->readLine(line.data() + filled, line.size() - filled);
        if (got <= 0) {
            break;
        }
        filled += got;
        // The line is complete at its LF, or when readLine stopped with room to spare because the
        // file ended. Otherwise the buffer is full, with 511 of 512 bytes used; it doubles to 1024
        // and the next call can add 512 more.
        if (line[filled - 1] == '\n' || filled < line.size() - 1) {
            break;
        }
        line.resize(line.size() * 2);
    }
    line.truncate(filled);
    // Has to be recorded before the LF is cut off.
    lineEnded_ = line.endsWith('\n');
    if (lineEnded_) {
        line.chop(1);
    }
    if (line.endsWith('\r')) {
        line.chop(1);
    }
    return true;
}

short GXDF::CGXDFRNext() {
    if (IsClosed || IsWriting) {
        return gxdf_status::kWrongState;
    }
    InLine.clear();
    // Testing for the end before reading keeps the LF of the last line from producing an extra
    // empty line.
    if (Stream->atEnd()) {
        return gxdf_status::kEndOfFile;
    }
    QByteArray& raw = rawLine_;
    // For one-byte text readRawLine answers true even when the read failed, so the stream's own
    // error is checked as well.
    if (!readRawLine(raw) || Stream->error() != QFileDevice::NoError) {
        return gxdf_status::kReadFailed;
    }
    if (InEncoding == 1) {
        // The length counts 16-bit units: 10 bytes make 5 characters.
        InLine =
            QString::fromUtf16(reinterpret_cast<const char16_t*>(raw.constData()), raw.size() / 2);
    } else {
        InLine = fromAnsi(raw);
    }
    // The converter expects the ANSI text and turns it back into bytes itself, so this step
    // follows fromAnsi and does not replace it.
    if (InEncoding == 2) {
        bool complete = true;
        InLine = ConvertUTF8ToUniCode(InLine, complete);
        if (!complete) {
            InLine.clear();
            return gxdf_status::kReadFailed;
        }
        if (firstLine_) {
            // The mark EF BB BF has no lead byte that the converter joins, so it arrives as three
            // single characters.
            InLine.remove(0, 3);
        }
    }
    firstLine_ = false;
    if (!FieldDelim.isEmpty()) {
        // Empty parts are kept so that positions hold: "a;;b" gives three fields, the middle one
        // empty. Ignoring case matters only for a delimiter with letters: "x" also splits at "X".
        Fields = InLine.split(FieldDelim, Qt::KeepEmptyParts, Qt::CaseInsensitive);
    } else {
        // Without a delimiter the whole line is a single field.
        Fields = QStringList{InLine};
    }
    NextField = 0;
    NoMoreFields = Fields.isEmpty();
    return gxdf_status::kDone;
}

// Hands out the fields from left to right and answers false once the last is gone. The field is
// used up even if the caller then rejects it, so after kBadField the next Get call reads the
// following field.
bool GXDF::takeField(QString& field) {
    if (NoMoreFields) {
        return false;
    }
    field = Fields.value(NextField);
    ++NextField;
    if (NextField >= Fields.size()) {
        NoMoreFields = true;
    }
    return true;
}

// Takes the next field as text and strips the delimiters around it. With a field delimiter set, a
// text that is not enclosed is still delivered, but with kBadField. A negative size means no
// limit.
short GXDF::CGXDFRGetText(QString& value, qint32 size) {
    QString field;
    if (!takeField(field)) {
        return gxdf_status::kWrongState;
    }
    // Only blanks: a tab or a line break at the edge belongs to the text.
    const QString trimmed = trimmedSpaces(field);
    short status = gxdf_status::kDone;
    if (trimmed.isEmpty()) {
        value.clear();
    } else if (!FieldDelim.isEmpty()) {
        // The length test keeps a lone quote from counting as both the opening and the closing
        // one.
        const bool enclosed = !TextDelim.isEmpty() && trimmed.size() >= 2 * TextDelim.size() &&
                              trimmed.startsWith(TextDelim) && trimmed.endsWith(TextDelim);
        if (enclosed) {
            // For a quoted ab the trimmed text has 4 characters, so mid(1, 2) gives ab.
            value = trimmed.mid(TextDelim.size(), trimmed.size() - 2 * TextDelim.size());
        } else {
            value = trimmed;
            status = gxdf_status::kBadField;
        }
    } else {
        value = trimmed;
    }
    // With size 3, "abcd" becomes "abc". kTextCut then replaces a kBadField from above.
    if (size >= 0 && value.size() > size) {
        value.truncate(size);
        return gxdf_status::kTextCut;
    }
    return status;
}

short GXDF::CGXDFRGetNumber(double& value) {
    QString field;
    if (!takeField(field)) {
        return gxdf_status::kWrongState;
    }
    const std::optional<double> number = leadingNumber(field);
    // value is written only when a number was found, so after kBadField the caller's variable
    // keeps its content.
    if (!number) {
        return gxdf_status::kBadField;
    }
    value = *number;
    return gxdf_status::kDone;
}

// Splits the field into day, month and year, by separator or by position, checks them as a
// calendar date and answers its serial number. value changes only on success.
short GXDF::CGXDFRGetDate(double& value, const QString& format, const QString& separator) {
    QString field;
    if (!takeField(field)) {
        return gxdf_status::kWrongState;
    }
    const QString text = trimmedSpaces(field);
    if (text.isEmpty()) {
        return gxdf_status::kBadField;
    }
    std::optional<DayMonthYear> parts;
    if (!separator.isEmpty()) {
        // Eight digits and two separators are the least: with "/" that is 10 characters, so
        // "01/02/2024" passes and "1/2/2024" does not.
        if (text.size() < 8 + 2 * separator.size()) {
            return gxdf_status::kBadField;
        }
        DateParts = text.split(separator);
        // value() gives an empty text for a part that is not there, and wholeNumber rejects it
        // below.
        parts = byFormat(format, DateParts.value(0), DateParts.value(1), DateParts.value(2));
    } else {
        if (text.size() < 8) {
            return gxdf_status::kBadField;
        }
        // Day and month two digits each, the year four, in the order the format names.
        if (format == QLatin1String("mdy")) {
            // "03152024" gives month 03, day 15 and year 2024.
            parts = DayMonthYear{text.mid(2, 2), text.left(2), text.right(4)};
        } else if (format == QLatin1String("dmy")) {
            parts = DayMonthYear{text.left(2), text.mid(2, 2), text.right(4)};
        } else if (format == QLatin1String("ymd")) {
            parts = DayMonthYear{text.mid(6, 2), text.mid(4, 2), text.left(4)};
        }
    }
    if (!parts) {
        return gxdf_status::kUnknownDateFormat;
    }
    const std::optional<int> day = wholeNumber(parts->day);
    const std::optional<int> month = wholeNumber(parts->month);
    const std::optional<int> year = wholeNumber(parts->year);
    if (!day || !month || !year) {
        return gxdf_status::kWrongState;
    }
    // The calendar completes a two-digit year, which then no longer matches what was read.
    const QDate date(completedYear(*year), *month, *day);
    // A day the month does not have, such as 31 April, makes the QDate invalid.
    if (!date.isValid() || date.year() != *year || date.month() != *month || date.day() != *day) {
        return gxdf_status::kInvalidDate;
    }
    value = serialOf(date);
    return gxdf_status::kDone;
}

short GXDF::CGXDFWOpen(const QString& fileName, const QString& delim, const QString& strDelim,
                       double append, const QString& /*encoding*/) {
    PendingSep.clear();
    if (!IsClosed) {
        return gxdf_status::kWrongState;
    }
    FieldDelim = delimiterOf(delim);
    TextDelim = strDelim;
    auto file = std::make_unique<QFile>(fileName);
    // A non-zero append adds to the end of the file; zero empties an existing file at once.
    const QIODevice::OpenMode mode = append != 0 ? QIODevice::WriteOnly | QIODevice::Append
                                                 : QIODevice::WriteOnly | QIODevice::Truncate;
    if (!file->open(mode)) {
        const QFileDevice::FileError error = file->error();
        const bool folderExists = QFileInfo(fileName).absoluteDir().exists();
        return folderExists &&
                       (error == QFileDevice::OpenError || error == QFileDevice::PermissionsError)
                   ? gxdf_status::kNotFound
                   : gxdf_status::kOpenFailed;
    }
    Stream = std::move(file);
    OutLine.clear();
    IsClosed = false;
    IsWriting = true;
    return gxdf_status::kDone;
}

short GXDF::CGXDFWClose() {
    if (IsClosed || !IsWriting) {
        PendingSep.clear();
        return gxdf_status::kWrongState;
    }
    // An unfinished line is dropped, so that it never lands in the next file.
    OutLine.clear();
    PendingSep.clear();
    Stream->close();
    // close writes out what is still buffered, so a late write failure shows only now. Stream must
    // therefore live until its error has been read.
    const bool closed = Stream->error() == QFileDevice::NoError;
    Stream.reset();
    IsClosed = true;
    IsWriting = false;
    return closed ? gxdf_status::kDone : gxdf_status::kWrongState;
}

short GXDF::CGXDFWNext() {
    if (IsClosed || !IsWriting) {
        return gxdf_status::kWrongState;
    }
    // Text and line end go out in one write, so a single count covers both. Without any Put call
    // before, this writes an empty line.
    const QByteArray bytes = toAnsi(OutLine) + QByteArrayLiteral("\r\n");
    OutLine.clear();
    // The first field of the next line must not start with a delimiter.
    PendingSep.clear();
    if (Stream->write(bytes) != bytes.size()) {
        return gxdf_status::kOpenFailed;  // the file cannot take the line (disk full, device gone)
    }
    return gxdf_status::kDone;
}

// Writes a finished line past OutLine, without conversion: the bytes must already be in the file's
// encoding and contain their delimiters. It is refused while Put calls have a line under way,
// which would otherwise land after this one.
short GXDF::writeEncodedLine(QByteArrayView bytes) {
    if (IsClosed || !IsWriting || !OutLine.isEmpty()) {
        return gxdf_status::kWrongState;
    }
    PendingSep.clear();
    if (Stream->write(bytes.data(), bytes.size()) != bytes.size() ||
        Stream->write("\r\n", 2) != 2) {
        return gxdf_status::kOpenFailed;
    }
    return gxdf_status::kDone;
}

// A negative length writes the text as it is; any other gives a field of exactly that width. "abc"
// becomes "ab" with length 2 and gets two trailing blanks with length 5.
short GXDF::CGXDFWPutText(const QString& value, qint32 length) {
    if (!IsWriting) {
        return gxdf_status::kWrongState;
    }
    const qint32 size = length < 0 ? static_cast<qint32>(value.size()) : length;
    QString text = value.left(size);
    if (text.size() < size) {
        text += QString(size - text.size(), QLatin1Char(' '));
    }
    // PendingSep is empty for the first field of a line and holds the delimiter afterwards, so
    // delimiters stand only between fields and none follows the last.
    OutLine += PendingSep + TextDelim + text + TextDelim;
    PendingSep = FieldDelim;
    return gxdf_status::kDone;
}

short GXDF::CGXDFWPutNumber(double value, short scale) {
    if (!IsWriting) {
        return gxdf_status::kWrongState;
    }
    // scale only chooses the form and is no count of decimals: non-zero writes the number with the
    // regional decimal separator, zero writes a whole number. Under the default rounding mode
    // halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
    const QString text = scale != 0
                             ? defaultText(value, platformSettings().regional.decimalSeparator)
                             : QString::number(static_cast<qint64>(std::nearbyint(value)));
    OutLine += PendingSep + text;
    PendingSep = FieldDelim;
    return gxdf_status::kDone;
}

// "ymd" with "-" gives "yyyy-mm-dd". An unknown order gives an empty picture, from which
// CGXDFWPutDate derives kUnknownDateFormat.
QString GXDF::DatePicture(const QString& format, const QString& separator) {
    if (format == QLatin1String("mdy")) {
        return QStringLiteral("mm") + separator + QStringLiteral("dd") + separator +
               QStringLiteral("yyyy");
    }
    if (format == QLatin1String("ymd")) {
        return QStringLiteral("yyyy") + separator + QStringLiteral("mm") + separator +
               QStringLiteral("dd");
    }
    if (format == QLatin1String("dmy")) {
        return QStringLiteral("dd") + separator + QStringLiteral("mm") + separator +
               QStringLiteral("yyyy");
    }
    return {};
}

short GXDF::CGXDFWPutDate(double value, const QString& format, const QString& separator) {
    if (!IsWriting) {
        return gxdf_status::kWrongState;
    }
    const QString picture = DatePicture(format, separator);
    if (picture.isEmpty()) {
        // Leaving here keeps OutLine and PendingSep unchanged, so the line can go on with another
        // field.
        return gxdf_status::kUnknownDateFormat;
    }
    // The separator is the caller's, not the regional one: escape it in the picture.
    QString literal;
    for (const QChar c : picture) {
        if (c != QLatin1Char('y') && c != QLatin1Char('m') && c != QLatin1Char('d')) {
            // With "/" the picture "mm/dd/yyyy" becomes "mm\/dd\/yyyy".
            literal += QLatin1Char('\\');
        }
        literal += c;
    }
    OutLine += PendingSep + formatDatePicture(value, literal);
    PendingSep = FieldDelim;
    return gxdf_status::kDone;
}

// Decodes the line sequence by sequence. complete turns false when the line ends inside a
// sequence, and CGXDFRNext then reports kReadFailed.
QString GXDF::ConvertUTF8ToUniCode(const QString& ansiLine, bool& complete) {
    complete = true;
    const QByteArray bytes = toAnsi(ansiLine);
    QString text;
    text.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        // The lead byte sets the length: E1 starts three bytes, C3 to C6 start two, and every
        // other byte stands alone as an ANSI character.
        const int length = lead == 0xE1 ? 3 : (lead >= 0xC3 && lead <= 0xC6 ? 2 : 1);
        if (i + length > bytes.size()) {
            complete = false;
            return text;
        }
        if (length == 1) {
            text += fromAnsi(bytes.mid(i, 1));
        } else {
            text += QChar(static_cast<char16_t>(ToUTF16(bytes.mid(i, length))));
        }
        i += length;
    }
    return text;
}

// Joins the payload bits of one sequence: C3 A9 gives 3 * 64 + 41 = 233 (U+00E9), and E1 BA A1
// gives 1 * 4096 + 58 * 64 + 33 = 7841 (U+1EA1).
qint32 GXDF::ToUTF16(const QByteArray& bytes) {
    const auto byte = [&](int i) {
        // Going through unsigned char keeps C3 at 195 where char is signed; it would be -61
        // otherwise.
        return static_cast<qint32>(static_cast<unsigned char>(bytes[i]));
    };
    switch (bytes.size()) {
        case 1:
            return byte(0);
        case 2:
            return (byte(0) & 31) * 64 + (byte(1) & 63);
        case 3:
            return (byte(0) & 15) * 4096 + (byte(1) & 63) * 64 + (byte(2) & 63);
        default:
            return 0;
    }
}

}  // namespace nuvrel
