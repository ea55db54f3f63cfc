/*
 * Turns date values into text by preparing a picture and handing it to formatDatePicture. The
 * date-and-time functions first let GxSplitDatePicture cut and reshape the picture by the two
 * lengths, then join the parts again. The functions differ mainly in what they give for an empty
 * value: no text, a blanked picture or a fixed date. An empty value has to be ruled out before the
 * result of dateValue is dereferenced, since a null value yields no serial. databaseDateTimeText
 * stands apart and writes its digits directly.
 */
#include "runtime/date_text.h"

#include <QDateTime>
#include <algorithm>

#include "runtime/date_picture.h"
#include "runtime/date_serial.h"
#include "runtime/string_functions.h"

namespace nuvrel {

namespace {

const QString kJoinedWithoutBlank = QStringLiteral("yy-mm-dd-hh.nn.ss");

QString joined(const SplitDatePicture& split, const QString& originalPicture) {
    // Compares the picture as the caller passed it, before the split. Its date part keeps the
    // trailing "-", so the parts already join as "yyyy-mm-dd-hh.nn.ss" at date length 10.
    if (originalPicture == kJoinedWithoutBlank) {
        return split.datePicture + split.timePicture;
    }
    // Trimming removes the joining blank when one of the parts is empty.
    return (split.datePicture + QLatin1Char(' ') + split.timePicture).trimmed();
}

// Adds two year letters at the end where the year stands: "yy-mm-dd" becomes "yyyy-mm-dd", and
// "dd/mm/yy" becomes "dd/mm/yyyy".
QString widenedYear(const QString& picture) {
    return picture.startsWith(QLatin1String("yy")) ? QStringLiteral("yy") + picture
                                                   : picture + QStringLiteral("yy");
}

QString timePictureOfLength(int& timeLength) {
    switch (timeLength) {
        case 0:
            return {};
        case 2:
            return QStringLiteral("hh");
        case 5:
            return QStringLiteral("hh:nn");
        default:
            // Any other length is treated as 8 and written back, so the caller sees the length
            // that was used.
            timeLength = 8;
            return QStringLiteral("hh:nn:ss");
    }
}

}  // namespace

SplitDatePicture GxSplitDatePicture(const QVariant& /*value*/, int& dateLength, int& timeLength,
                                    QString& picture) {
    SplitDatePicture split;
    // The time part begins at the first lowercase "hh" and runs to the end of the picture. Both
    // parts are copied from the picture, so the time must be taken before the picture is cut.
    const qsizetype hour = picture.indexOf(QLatin1String("hh"));
    if (hour >= 0) {
        split.timePicture = trimmedRight(QStringView(picture).mid(hour));
        picture = trimmedRight(QStringView(picture).left(hour));
    }
    // Must come before the date length is tested, because a 0 there would leave the date part
    // empty.
    if (dateLength == 0 && timeLength == 0) {
        dateLength = 10;
        timeLength = 8;
    }
    if (dateLength == -1 || dateLength == 8) {
        split.datePicture = picture;
    } else if (dateLength != 0) {
        dateLength = 10;
        split.datePicture = widenedYear(picture);
    }
    // A time part found in the picture wins over the time length, which then stays as passed.
    if (hour < 0 && timeLength != -1) {
        split.timePicture = timePictureOfLength(timeLength);
    }
    return split;
}

QString GxDateTimeToText(const QVariant& value, int dateLength, int timeLength, QString& picture) {
    // The split cuts the picture, while joined needs the uncut text to recognise its special case.
    const QString original = picture;
    const SplitDatePicture split = GxSplitDatePicture(value, dateLength, timeLength, picture);
    // Written back before the test for an empty value, so the caller gets the joined picture even
    // when the text is "".
    picture = joined(split, original);
    if (isEmptyDateValue(value)) {
        return {};
    }
    return formatDatePicture(*dateValue(value), picture);
}

QString GxDateTimeToText(const QVariant& value, int dateLength, int timeLength,
                         const QString& picture) {
    QString rewritten = picture;
    return GxDateTimeToText(value, dateLength, timeLength, rewritten);
}

QString GxDateTimeToDisplay(const QVariant& value, int dateLength, int timeLength,
                            QString& picture) {
    const SplitDatePicture split = GxSplitDatePicture(value, dateLength, timeLength, picture);
    if (!isEmptyDateValue(value)) {
        // The empty original picture means that the parts are joined with a blank here, whatever
        // the picture was.
        return formatDatePicture(*dateValue(value), joined(split, QString()));
    }
    // EmptyDate has no fraction, so an empty value shows midnight in its time part while the date
    // letters are blanked.
    const QString time = formatDatePicture(EmptyDate, split.timePicture);
    if (split.datePicture.isEmpty()) {
        return time;
    }
    return GxBlankPicture(split.datePicture) + QLatin1Char(' ') + time;
}

QString GxDateToText(const QVariant& value, const QString& picture) {
    if (isEmptyDateValue(value) && !picture.startsWith(QLatin1String("hh"))) {
        return {};
    }
    // Reached with an empty value only for a picture that starts with "hh"; a null value is then
    // formatted as EmptyDate, that is as midnight.
    return formatDatePicture(dateValue(value).value_or(EmptyDate), picture);
}

QString GxDateToTextOrEmpty(const QVariant& value, const QString& picture) {
    return isEmptyDateValue(value) ? QString() : formatDatePicture(*dateValue(value), picture);
}

QString GxDateToDisplay(const QVariant& value, const QString& picture) {
    const QString text = GxDateToTextOrEmpty(value, picture);
    return text.isEmpty() ? GxBlankPicture(picture) : text;
}

QString GxDateToTextLegacy(const QVariant& value, const QString& picture) {
    return isEmptyDateValue(value) ? QStringLiteral("01/01/100")
                                   : formatDatePicture(*dateValue(value), picture);
}

QString GxBlankPicture(const QString& picture) {
    QString blanked = picture;
    // Only lowercase letters are blanked and separators stay, so "dd/mm/yy" keeps its length and
    // its two slashes.
    for (QChar& c : blanked) {
        if (c == QLatin1Char('y') || c == QLatin1Char('m') || c == QLatin1Char('d')) {
            c = QLatin1Char(' ');
        }
    }
    return blanked;
}

QString GxDateToCompact(double date) {
    return GxDateToText(date, QStringLiteral("yyyymmdd"));
}

QString GxDateTimeToCompact(double dateTime) {
    return GxDateToText(dateTime, QStringLiteral("yyyymmddhhnnss"));
}

QString GxNowText() {
    const QDateTime now = QDateTime::currentDateTime();
    const double serial =
        serialOf(now.date(), now.time().msecsSinceStartOfDay() / (1000.0 * kSecondsPerDay));
    // The backslashes make the colons literal; a bare ":" would become the regional time
    // separator.
    return formatDatePicture(serial, u"yyyy-MM-dd hh\\:nn\\:ss");
}

QString databaseDateTimeText(int year, int month, int day, int hour, int minute, int second) {
    char text[19];
    // Fills a fixed field from its last digit to its first, padding with zeros: 7 in two digits
    // gives "07". Digits that do not fit are dropped from the left, so the field never overruns
    // its neighbours.
    const auto put = [&](int at, int number, int digits) {
        auto rest = static_cast<unsigned>(std::max(number, 0));
        for (int i = digits - 1; i >= 0; --i) {
            text[at + i] = static_cast<char>('0' + rest % 10);
            rest /= 10;
        }
    };
    put(0, year, 4);
    text[4] = '-';
    put(5, month, 2);
    text[7] = '-';
    put(8, day, 2);
    text[10] = ' ';
    put(11, hour, 2);
    text[13] = ':';
    put(14, minute, 2);
    text[16] = ':';
    put(17, second, 2);
    // The buffer has no terminating zero, so its size must be passed.
    return QString::fromLatin1(text, sizeof text);
}

}  // namespace nuvrel
