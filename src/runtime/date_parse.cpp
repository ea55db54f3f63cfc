/*
 * Reads typed or stored date texts against a picture. GxTextToDate first fits the two to each
 * other, choosing a time picture, padding short fields and widening the year, then hands them to
 * GxParseDate. That one strips separators from both, so that a token's index in the picture is
 * also the index of its digits in the text, and GxPicField can cut each field out by position. The
 * result travels on two ways, the serial and the flag, and EmptyDate with flag 0 is a valid answer
 * for an empty text.
 */
#include "runtime/date_parse.h"

#include <cmath>

#include "runtime/date_serial.h"
#include "runtime/number_parsing.h"

namespace nuvrel {

namespace {

bool isDateSeparator(QChar c) {
    return c == QLatin1Char('/') || c == QLatin1Char('-') || c == QLatin1Char('.') ||
           c == QLatin1Char(':');
}

bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Pictures and the letters that matter in date texts are ASCII; Unicode case mapping would
// only cost time.
QString asciiUpper(QString text) {
    for (QChar& c : text) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) {
            c = QChar(c.unicode() - ('a' - 'A'));
        }
    }
    return text;
}

bool isDayHalfLetter(QChar c) {
    return c == QLatin1Char('A') || c == QLatin1Char('a') || c == QLatin1Char('P') ||
           c == QLatin1Char('p');
}

// "#*:#*": a digit, anything, and for each further part a colon followed by a digit.
bool matchesTimeParts(QStringView text, int parts) {
    if (text.isEmpty() || !isDigit(text.front())) {
        return false;
    }
    qsizetype from = 1;
    for (int part = 1; part < parts; ++part) {
        // Any colon followed by a digit will do, as "*" takes whatever lies between.
        qsizetype colon = text.indexOf(QLatin1Char(':'), from);
        // Passes over colons without a digit behind them, so "1::30" still matches two parts
        // through its second colon.
        while (colon >= 0 && !(colon + 1 < text.size() && isDigit(text[colon + 1]))) {
            colon = text.indexOf(QLatin1Char(':'), colon + 1);
        }
        if (colon < 0) {
            return false;
        }
        // The search goes on behind the colon and its digit, so one colon cannot serve two parts.
        from = colon + 2;
    }
    return true;
}

// "##", "## [AapP]*" or "##[AapP]*".
bool matchesHourOnly(QStringView text) {
    if (text.size() < 2 || !isDigit(text[0]) || !isDigit(text[1])) {
        return false;
    }
    if (text.size() == 2) {
        return true;
    }
    if (isDayHalfLetter(text[2])) {
        return true;
    }
    return text[2] == QLatin1Char(' ') && text.size() > 3 && isDayHalfLetter(text[3]);
}

QChar separatorOf(const QString& text) {
    // The order settles texts that mix separators: a slash wins over a hyphen and a hyphen over a
    // dot. The colon is left out, as it belongs to the time.
    for (const QChar candidate : {QLatin1Char('/'), QLatin1Char('-'), QLatin1Char('.')}) {
        if (text.contains(candidate)) {
            return candidate;
        }
    }
    return QChar();
}

// 1-based position of a token, 0 when absent.
qsizetype positionOf(const QString& text, QLatin1String token) {
    return text.indexOf(token) + 1;
}

// The platform's conversion of a piece of the text; a piece that is not a number raises, which
// the reader answers by going straight to the core parsing.
struct NotANumber {};

double numberAt(const QString& text, qsizetype position, qsizetype length) {
    // Position 0 means the picture has no such token; this leaves the adapting by the same way as
    // a piece that is not a number.
    if (position < 1) {
        throw NotANumber{};
    }
    const std::optional<double> number =
        numberFromText(QStringView(text).mid(position - 1, length));
    if (!number) {
        throw NotANumber{};
    }
    return *number;
}

void widenYear(QString& picture) {
    const qsizetype year = picture.indexOf(QLatin1String("YY"));
    if (year >= 0) {
        picture.insert(year, QLatin1String("YY"));
    }
}

void padField(QString& text, qsizetype position, QChar separator) {
    // A separator right after the field's first character means the field has one digit. The
    // position is 1-based, so text[position] is that next character.
    if (position >= 1 && position < text.size() && text[position] == separator) {
        text.insert(position - 1, QLatin1Char('0'));
    }
}

// Steps that fit the text and the picture to each other before the core reading.
void adaptToText(QString& text, QString& picture) {
    const QChar separator = separatorOf(text);
    // The token searches below are case-sensitive and look for capitals.
    picture = asciiUpper(std::move(picture));
    const qsizetype day = positionOf(picture, QLatin1String("DD"));
    const qsizetype month = positionOf(picture, QLatin1String("MM"));
    const qsizetype year = positionOf(picture, QLatin1String("YY"));
    if (!separator.isNull()) {
        // With "DD/MM/YY" the day must be padded first: "5/3/24" becomes "05/3/24", and only then
        // does the month stand at position 4, giving "05/03/24".
        padField(text, day, separator);
        padField(text, month, separator);
        // A value of 100 or more shows that the text has a longer year than "YY": in "05/03/2024"
        // position 7 reads 2024, and the picture becomes "DD/MM/YYYY".
        if (numberAt(text, year, 5) >= 100) {
            widenYear(picture);
        }
        return;
    }
    // A text without separators is shorter than its picture: "YY" is at 7 in "DD/MM/YY", but the
    // year of "05032024" starts at 5.
    const qsizetype yearInText = year == 7 ? 5 : year;
    if (numberAt(text, yearInText, 4) >= 100) {
        widenYear(picture);
    }
}

// An empty field means that the picture lacks the token; a field that is there but unreadable
// holds 0.
struct DateFields {
    std::optional<double> day;
    std::optional<double> month;
    std::optional<double> year;
    bool twoDigitYear = false;
};

// A field of a date or time as a whole number; nothing when it is too large to be one (a year
// "5D99" reads as 5e99).
std::optional<int> wholeField(std::optional<double> field) {
    // The limit is checked before the cast because converting a double that does not fit an int is
    // undefined. The negated form turns away NaN too.
    constexpr double kLimit = 1e6;
    if (!field || !(*field > -kLimit && *field < kLimit)) {
        return std::nullopt;
    }
    return static_cast<int>(*field);
}

// Whether the default date asks for its own year in place of the completed one.
bool takesDefaultYear(const QVariant& defaultDate, int day, int month, int twoDigitYear) {
    const std::optional<double> serial = dateValue(defaultDate);
    if (!serial || *serial == EmptyDate) {
        return false;
    }
    const QDate date = splitSerial(*serial).date;
    // With a default of 15 March 1924 the text "15/03/24" matches in all three parts and becomes
    // 1924 instead of the completed 2024. GxTextToDate passes EmptyDate, which switches this off.
    return date.day() == day && date.month() == month && date.year() % 100 == twoDigitYear;
}

}  // namespace

QString GxTimePicture(const QString& text) {
    const QString trimmed = text.trimmed();
    // The strictest shape goes first, because "10:30:15" would match the two-part test as well.
    if (matchesTimeParts(trimmed, 3)) {
        return QStringLiteral("hh:nn:ss");
    }
    if (matchesTimeParts(trimmed, 2)) {
        return QStringLiteral("hh:nn");
    }
    if (matchesHourOnly(trimmed)) {
        return QStringLiteral("hh");
    }
    return {};
}

bool GxSkipSeps(const QString& text) {
    // An empty text passes too, so the parsers treat it as nothing typed.
    for (const QChar c : text) {
        if (!isDateSeparator(c) && c != QLatin1Char(' ')) {
            return false;
        }
    }
    return true;
}

QString GxNormDatePicture(const QString& picture) {
    QString normal;
    normal.reserve(picture.size());
    for (const QChar c : picture) {
        if (!isDateSeparator(c) && c != QLatin1Char(' ')) {
            normal += c;
        }
    }
    return normal;
}

QString GxNormDateText(const QString& text) {
    QString normal;
    normal.reserve(text.size() + 4);
    qsizetype partLength = 0;
    for (const QChar c : text) {
        if (c == QLatin1Char(' ')) {
            continue;
        }
        if (isDateSeparator(c)) {
            if (partLength == 1) {
                // The part's only character is the last one written, so the zero goes in just
                // before it: "5/3/2024" becomes "05032024".
                normal.insert(normal.size() - 1, QLatin1Char('0'));
            }
            partLength = 0;
            continue;
        }
        normal += c;
        ++partLength;
    }
    // The last part has no separator behind it to trigger the padding in the loop.
    if (partLength == 1) {
        normal.insert(normal.size() - 1, QLatin1Char('0'));
    }
    return normal;
}

std::optional<double> GxPicField(const QString& text, const QString& picture,
                                 const QString& token) {
    const qsizetype at = picture.indexOf(token);
    if (at < 0) {
        return std::nullopt;
    }
    // A text that is too short or unreadable at this place counts as 0, which the date check
    // refuses for a day or month but which is a valid hour.
    return leadingNumber(QStringView(text).mid(at, token.size())).value_or(0.0);
}

double GxParseDate(const QString& text, const QString& picture, const QVariant& defaultDate,
                   short& flag) {
    if (GxSkipSeps(text)) {
        flag = 0;
        return EmptyDate;
    }
    // Both sides are upper-cased, since the tokens and the "A" and "P" of the half day are
    // searched as capitals.
    const QString normalPicture = GxNormDatePicture(asciiUpper(picture.trimmed()));
    const QString normalText = GxNormDateText(asciiUpper(text.trimmed()));
    const bool fourDigitYear = normalPicture.contains(QLatin1String("YYYY"));
    // Two characters too many point to a four-digit year under "YY": "05032024" against "DDMMYY".
    // Reading on would take "20" as the year, so the text is refused.
    if (normalText.size() == normalPicture.size() + 2 &&
        normalPicture.contains(QLatin1String("YY")) && !fourDigitYear) {
        flag = -1;
        return EmptyDate;
    }

    DateFields fields;
    fields.day = GxPicField(normalText, normalPicture, QStringLiteral("DD"));
    fields.month = GxPicField(normalText, normalPicture, QStringLiteral("MM"));
    fields.year = GxPicField(normalText, normalPicture,
                             fourDigitYear ? QStringLiteral("YYYY") : QStringLiteral("YY"));
    fields.twoDigitYear = !fourDigitYear;

    std::optional<double> date;
    // A date needs all three fields; a picture that lacks one can still yield a time below.
    if (fields.day && fields.month && fields.year) {
        const std::optional<int> dayField = wholeField(fields.day);
        const std::optional<int> monthField = wholeField(fields.month);
        const std::optional<int> yearField = wholeField(fields.year);
        if (!dayField || !monthField || !yearField) {
            flag = -1;
            return EmptyDate;
        }
        const int day = *dayField;
        const int month = *monthField;
        const int readYear = *yearField;
        int year = completedYear(readYear);
        const QDate calendarDate(year, month, day);
        // The calendar check refuses 29 February in a year without it; nothing is carried into
        // March here.
        if (day >= 32 || month > 12 || year < 100 || year > 9999 || !calendarDate.isValid()) {
            flag = -1;
            return EmptyDate;
        }
        if (fields.twoDigitYear && takesDefaultYear(defaultDate, day, month, readYear)) {
            // No second check is needed: day, month and year now all equal those of the default,
            // which is a real date.
            year = splitSerial(*dateValue(defaultDate)).date.year();
        }
        date = serialOf(QDate(year, month, day));
        flag = 0;
    }

    std::optional<double> time;
    if (const std::optional<double> hourField =
            GxPicField(normalText, normalPicture, QStringLiteral("HH"))) {
        const std::optional<int> hourValue = wholeField(hourField);
        const std::optional<int> minuteValue =
            wholeField(GxPicField(normalText, normalPicture, QStringLiteral("NN")).value_or(0));
        const std::optional<int> secondValue =
            wholeField(GxPicField(normalText, normalPicture, QStringLiteral("SS")).value_or(0));
        // A field too large to be a number becomes 99 and so fails the range checks below.
        int hour = hourValue.value_or(99);
        const int minute = minuteValue.value_or(99);
        const int second = secondValue.value_or(99);
        if (hour < 24 && minute < 60 && second < 60) {
            // With a "P", 3 becomes 15 and 12 stays noon; with an "A", 12 becomes 0. An hour
            // already past 12 is left as it is.
            if (hour < 12 && normalText.contains(QLatin1Char('P'))) {
                hour += 12;
            } else if (hour == 12 && normalText.contains(QLatin1Char('A'))) {
                hour = 0;
            }
            time = timeFromParts(hour, minute, second);
            flag = 0;
        } else {
            time = 0.0;
            flag = -1;
        }
    }

    if (!date && !time) {
        return EmptyDate;
    }
    // A bad time spoils the whole text, even when its date was read.
    if (flag != 0) {
        return EmptyDate;
    }
    // A time alone is put onto EmptyDate, a date alone gets midnight.
    return withTime(date.value_or(EmptyDate), time.value_or(0.0));
}

double GxTextToDate(const QString& text, QString& picture, short& flag) {
    if (GxSkipSeps(text)) {
        // Nothing typed: padding the day must not turn it into a number.
        flag = 0;
        return EmptyDate;
    }
    // The text is adapted in a copy, while the picture is changed in place for the caller to see.
    QString working = text;
    try {
        if (working.size() > 10) {
            working = working.trimmed();
            const qsizetype blank = working.indexOf(QLatin1Char(' '));
            // Without a blank the part "after" it is the whole text.
            const QString afterBlank = working.mid(blank + 1).trimmed();
            if (GxTimePicture(afterBlank).isEmpty()) {
                // What follows the blank is no time, so the picture loses its time part: for
                // "05/03/24 abc" the blank is at index 8 and "dd/mm/yy hh:nn" is cut to "dd/mm/yy
                // ".
                picture = picture.left(blank + 1);
            }
        } else if (const QString timePicture = GxTimePicture(working); !timePicture.isEmpty()) {
            // A short text that looks like a time is read as one whatever the picture says:
            // "10:30" under "dd/mm/yy" is half past ten on EmptyDate, and a bare "10" is an hour.
            picture = timePicture;
            return GxParseDate(working, picture, EmptyDate, flag);
        }
        // A throw from here does not undo the changes already made; the picture stays upper-cased
        // and padded fields stay padded.
        adaptToText(working, picture);
    } catch (const NotANumber&) {
        // Read with the text and the picture as they stand.
    }
    return GxParseDate(working, picture, EmptyDate, flag);
}

double GxTextToDate(const QString& text, const QString& picture, short& flag) {
    // The rewriting happens in this copy, so the caller's picture is unchanged.
    QString rewritten = picture;
    return GxTextToDate(text, rewritten, flag);
}

bool GxIsDate(const QString& text, const QString& picture) {
    // Starts at 0, so whatever the reading leaves unjudged counts as a date: an empty text is
    // true, and so is any text under a picture with neither a date nor an hour.
    short flag = 0;
    GxTextToDate(text, picture, flag);
    return flag == 0;
}

}  // namespace nuvrel
