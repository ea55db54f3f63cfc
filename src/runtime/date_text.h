#pragma once

#include <QString>
#include <QVariant>

namespace nuvrel {

// "yyyy-mm-dd hh:nn:ss", as databases write a moment: written by hand, since it runs for every
// date of every row a transfer moves. A year below 0 is written as 0.
QString databaseDateTimeText(int year, int month, int day, int hour, int minute, int second);

struct SplitDatePicture {
    QString datePicture;
    QString timePicture;
};

// Splits a picture into its date and time parts, shaped by the date length (8 the picture's
// year, 10 a four-digit year, 0 no date, -1 the picture as it is) and the time length (8
// hh:nn:ss, 5 hh:nn, 2 hh, 0 none, -1 none from the lengths). Both 0 means 10 and 8. The
// lengths and the picture (cut before its time part) are rewritten.
SplitDatePicture GxSplitDatePicture(const QVariant& value, int& dateLength, int& timeLength,
                                    QString& picture);

// The value in the joined picture, which is written back; EmptyDate or null gives "".
QString GxDateTimeToText(const QVariant& value, int dateLength, int timeLength, QString& picture);
QString GxDateTimeToText(const QVariant& value, int dateLength, int timeLength,
                         const QString& picture);
// As GxDateTimeToText, with blanked pictures for an empty value.
QString GxDateTimeToDisplay(const QVariant& value, int dateLength, int timeLength,
                            QString& picture);

// "" for an empty value unless the picture begins with "hh".
QString GxDateToText(const QVariant& value, const QString& picture);
QString GxDateToTextOrEmpty(const QVariant& value, const QString& picture);
// GxDateToTextOrEmpty, or the blanked picture for an empty value.
QString GxDateToDisplay(const QVariant& value, const QString& picture);
// "01/01/100" for an empty value.
QString GxDateToTextLegacy(const QVariant& value, const QString& picture);
// The picture with every "y", "m" and "d" blanked.
QString GxBlankPicture(const QString& picture);

QString GxDateToCompact(double date);
QString GxDateTimeToCompact(double dateTime);
// Now as "yyyy-mm-dd hh:nn:ss".
QString GxNowText();

}  // namespace nuvrel
