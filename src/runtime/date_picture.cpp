/*
 * Writes a date serial as text by walking through a picture from left to right. DatePictureWriter
 * splits the serial once, then writeTokenAt handles one token at a time, appends its text to out_
 * and answers where the next token starts. Two pieces of state make tokens depend on each other:
 * twelveHour_, found by scanning the whole picture beforehand, and afterHour_, which decides
 * whether an "m" is a month or a minute.
 */
#include "runtime/date_picture.h"

#include "platform/platform_settings.h"
#include "runtime/date_serial.h"
#include "runtime/month_day_names.h"

namespace nuvrel {

namespace {

struct Designator {
    const char* text;
    const char* morning;
    const char* afternoon;
};

// Longest first, so that "AM/PM" is not read as "A/P".
constexpr Designator kDesignators[] = {
    {"AM/PM", "AM", "PM"}, {"am/pm", "am", "pm"}, {"AMPM", "AM", "PM"},
    {"A/P", "A", "P"},     {"a/p", "a", "p"},
};

const Designator* designatorAt(QStringView picture, qsizetype at) {
    // Every designator starts with this letter, so other characters are turned away without going
    // through the table.
    if (picture[at] != QLatin1Char('A') && picture[at] != QLatin1Char('a')) {
        return nullptr;
    }
    for (const Designator& designator : kDesignators) {
        if (picture.mid(at).startsWith(QLatin1String(designator.text))) {
            return &designator;
        }
    }
    return nullptr;
}

bool hasDesignator(QStringView picture) {
    for (qsizetype i = 0; i < picture.size(); ++i) {
        // An escaped character is plain text, so it must not start a designator.
        if (picture[i] == QLatin1Char('\\')) {
            ++i;
        } else if (designatorAt(picture, i) != nullptr) {
            return true;
        }
    }
    return false;
}

// Digits straight into the text: this runs for every field of every exported row.
void appendNumber(QString& out, int value, int minimumDigits) {
    // Room for the ten digits of a 32-bit int; the callers here ask for at most four digits of
    // padding.
    char digits[12];
    int count = 0;
    auto magnitude = static_cast<unsigned>(value < 0 ? -value : value);
    do {
        // The digits come out last first and are written in reverse below. The loop runs at least
        // once, so 0 gives "0".
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    while (count < minimumDigits) {
        digits[count++] = '0';
    }
    if (value < 0) {
        out += QLatin1Char('-');
    }
    while (count > 0) {
        out += QLatin1Char(digits[--count]);
    }
}

qsizetype runLength(QStringView picture, qsizetype at) {
    const QChar letter = picture[at].toLower();
    qsizetype end = at;
    // Case does not matter within a run: "Mm" counts as two.
    while (end < picture.size() && picture[end].toLower() == letter) {
        ++end;
    }
    return end - at;
}

class DatePictureWriter {
public:
    // The hour is usually written before its designator is reached, so the picture is searched for
    // one here. The picture is held as a view and the settings by reference; both must outlive the
    // writer.
    DatePictureWriter(double serial, QStringView picture)
        : parts_(splitSerial(serial)),
          picture_(picture),
          twelveHour_(hasDesignator(picture)),
          regional_(platformSettings().regional) {}

    QString write() {
        out_.reserve(picture_.size() + 8);
        // Each token moves the position forward by at least one. It may end beyond the picture,
        // after a trailing backslash or an unclosed quote, which the comparison allows for.
        for (qsizetype at = 0; at < picture_.size();) {
            at = writeTokenAt(at);
        }
        return out_;
    }

private:
    qsizetype writeTokenAt(qsizetype at) {
        const QChar c = picture_[at];
        if (c == QLatin1Char('\\')) {
            if (at + 1 < picture_.size()) {
                out_ += picture_[at + 1];
            }
            return at + 2;
        }
        if (c == QLatin1Char('"')) {
            const qsizetype close = picture_.indexOf(QLatin1Char('"'), at + 1);
            // A quote that is never closed takes the rest of the picture as literal text.
            const qsizetype end = close < 0 ? picture_.size() : close;
            out_ += picture_.mid(at + 1, end - at - 1);
            return end + 1;
        }
        // Comes before the runs are counted, because the "m" in "am/pm" would otherwise be written
        // as a month or minute.
        if (const Designator* designator = designatorAt(picture_, at)) {
            out_ += QLatin1String(parts_.hour() < 12 ? designator->morning : designator->afternoon);
            afterHour_ = false;
            return at + static_cast<qsizetype>(qstrlen(designator->text));
        }
        const qsizetype run = runLength(picture_, at);
        switch (c.toLower().unicode()) {
            case 'd':
                writeDay(run);
                break;
            case 'm':
                writeMonthOrMinute(run);
                break;
            case 'y':
                writeYear(run);
                break;
            case 'h':
                writeHour(run);
                return at + run;  // keeps afterHour_
            case 'n':
                appendNumber(out_, parts_.minute(), run >= 2 ? 2 : 1);
                break;
            case 's':
                appendNumber(out_, parts_.second(), run >= 2 ? 2 : 1);
                break;
            case 'q':
                // August gives (8 - 1) / 3 + 1 = 3.
                appendNumber(out_, (parts_.date.month() - 1) / 3 + 1, 1);
                break;
            case 'w':
                writeWeek(run);
                break;
            case '/':
                out_ += regional_.dateSeparator;
                // Separators and literal characters return early and leave afterHour_ alone; that
                // is how the "mm" in "hh:mm" still knows that it follows an hour.
                return at + 1;
            case ':':
                out_ += regional_.timeSeparator;
                return at + 1;
            default:
                out_ += c;
                return at + 1;
        }
        afterHour_ = false;
        return at + run;
    }

    void writeDay(qsizetype run) {
        const QDate& date = parts_.date;
        switch (run) {
            case 1:
            case 2:
                // The run is also the minimum of digits: the 5th is "5" for "d" and "05" for "dd".
                appendNumber(out_, date.day(), static_cast<int>(run));
                break;
            case 3:
                // Qt counts Monday as 1 and Sunday as 7; the remainder turns this into Sunday 1 to
                // Saturday 7.
                out_ += englishWeekdayName(date.dayOfWeek() % 7 + 1).left(3);
                break;
            default:
                out_ += englishWeekdayName(date.dayOfWeek() % 7 + 1);
                break;
        }
    }

    void writeMonthOrMinute(qsizetype run) {
        // The same letters are minutes in "hh:mm" and the month in "dd/mm".
        if (afterHour_) {
            appendNumber(out_, parts_.minute(), run >= 2 ? 2 : 1);
            return;
        }
        const int month = parts_.date.month();
        switch (run) {
            case 1:
            case 2:
                appendNumber(out_, month, static_cast<int>(run));
                break;
            case 3:
                out_ += englishMonthName(month).left(3);
                break;
            default:
                out_ += englishMonthName(month);
                break;
        }
    }

    void writeYear(qsizetype run) {
        const int year = parts_.date.year();
        // A long run is used up in pieces: for 5 March 2024 "yyyy" gives 2024, "yy" gives 24, and
        // "yyy" gives 24 followed by 65, the day of the year.
        while (run > 0) {
            if (run >= 4) {
                // Four digits always, so that years before 1000 read back as such.
                appendNumber(out_, year, 4);
                run -= 4;
            } else if (run >= 2) {
                appendNumber(out_, year % 100, 2);
                run -= 2;
            } else {
                appendNumber(out_, parts_.date.dayOfYear(), 1);
                run -= 1;
            }
        }
    }

    void writeHour(qsizetype run) {
        int hour = parts_.hour();
        if (twelveHour_) {
            // Hours 0 and 12 both show as 12, and 13 shows as 1.
            hour = hour % 12 == 0 ? 12 : hour % 12;
        }
        appendNumber(out_, hour, run >= 2 ? 2 : 1);
        afterHour_ = true;
    }

    void writeWeek(qsizetype run) {
        const QDate& date = parts_.date;
        if (run == 1) {
            appendNumber(out_, date.dayOfWeek() % 7 + 1, 1);
            return;
        }
        // Weeks counted from the one that holds 1 January, starting on Sunday.
        const int januaryFirstWeekday = QDate(date.year(), 1, 1).dayOfWeek() % 7;
        // In 2024, 1 January is a Monday, so the offset is 1: Saturday the 6th gives (5 + 1) / 7 +
        // 1 = 1, and Sunday the 7th gives (6 + 1) / 7 + 1 = 2.
        appendNumber(out_, (date.dayOfYear() - 1 + januaryFirstWeekday) / 7 + 1, 1);
    }

    DateTimeParts parts_;
    QStringView picture_;
    bool twelveHour_;
    const RegionalSettings& regional_;
    // Set by an hour and cleared by the next field or designator that is not one.
    bool afterHour_ = false;
    QString out_;
};

}  // namespace

QString formatDatePicture(double serial, QStringView picture) {
    return DatePictureWriter(serial, picture).write();
}

}  // namespace nuvrel
