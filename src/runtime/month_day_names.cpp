/*
 * Looks up month and weekday names in fixed tables of 19 entries, one table per language. The
 * language picks the table and the date gives the index, 0 to 11 for the months and 12 to 18 for
 * Sunday to Saturday. The index is computed without regard to the language, so the tables must all
 * keep this order. The two English functions go directly to their own table.
 */
#include "runtime/month_day_names.h"

#include <array>

#include "runtime/date_serial.h"

namespace nuvrel {

namespace {

// 12 months, then 7 weekdays from Sunday.
using NameTable = std::array<const char*, 19>;

// Names are returned exactly as spelled here, capitals and accents included.
constexpr NameTable kItalian{"Gennaio",   "Febbraio", "Marzo",    "Aprile",    "Maggio",
                             "Giugno",    "Luglio",   "Agosto",   "Settembre", "Ottobre",
                             "Novembre",  "Dicembre", "Domenica", "Lunedí",    "Martedí",
                             "Mercoledí", "Giovedí",  "Venerdí",  "Sabato"};
constexpr NameTable kSpanish{"Enero",     "Febrero",   "Marzo",   "Abril",     "Mayo",
                             "Junio",     "Julio",     "Agosto",  "Setiembre", "Octubre",
                             "Noviembre", "Diciembre", "Domingo", "Lunes",     "Martes",
                             "Miércoles", "Jueves",    "Viernes", "Sábado"};
constexpr NameTable kPortuguese{"Janeiro",      "Fevereiro",     "Março",       "Abril",
                                "Maio",         "Junho",         "Julho",       "Agosto",
                                "Setembro",     "Outubro",       "Novembro",    "Dezembro",
                                "Domingo",      "Segunda feira", "Terça feira", "Quarta feira",
                                "Quinta feira", "Sexta feira",   "Sabado"};
constexpr NameTable kEnglish{"January",   "February", "March",  "April",     "May",
                             "June",      "July",     "August", "September", "October",
                             "November",  "December", "Sunday", "Monday",    "Tuesday",
                             "Wednesday", "Thursday", "Friday", "Saturday"};
// The Chinese names as their GB2312 bytes, one byte per character: they read right only once
// turned back into bytes and shown under code page 936.
constexpr NameTable kChinese{
    "\xD2\xBB\xD4\xC2",         "\xB6\xFE\xD4\xC2",         "\xC8\xFD\xD4\xC2",
    "\xCB\xC4\xD4\xC2",         "\xCE\xE5\xD4\xC2",         "\xC1\xF9\xD4\xC2",
    "\xC6\xDF\xD4\xC2",         "\xB0\xCB\xD4\xC2",         "\xBE\xC5\xD4\xC2",
    "\xCA\xAE\xD4\xC2",         "\xCA\xAE\xD2\xBB\xD4\xC2", "\xCA\xAE\xB6\xFE\xD4\xC2",
    "\xD0\xC7\xC6\xDA\xC8\xD5", "\xD0\xC7\xC6\xDA\xD2\xBB", "\xD0\xC7\xC6\xDA\xB6\xFE",
    "\xD0\xC7\xC6\xDA\xC8\xFD", "\xD0\xC7\xC6\xDA\xCB\xC4", "\xD0\xC7\xC6\xDA\xCE\xE5",
    "\xD0\xC7\xC6\xDA\xC1\xF9"};

// The comparison is case-sensitive, so the code must arrive in capitals. An unknown or empty code
// gives English. The result has to be a reference to the table itself: nameAt recognises the
// Chinese one by its address, and a copy would be decoded as UTF-8.
const NameTable& tableFor(const QString& language) {
    if (language == QLatin1String("ITA")) {
        return kItalian;
    }
    if (language == QLatin1String("SPA")) {
        return kSpanish;
    }
    if (language == QLatin1String("POR")) {
        return kPortuguese;
    }
    if (language == QLatin1String("CHS") || language == QLatin1String("CHT")) {
        return kChinese;
    }
    return kEnglish;
}

QString nameAt(const NameTable& table, int index) {
    // The Chinese bytes stay one character each; the others are UTF-8 source text.
    return &table == &kChinese ? QString::fromLatin1(table[index])
                               : QString::fromUtf8(table[index]);
}

// Qt counts from Monday 1 to Sunday 7. The remainder moves Sunday to the front: 7 becomes 1,
// Wednesday goes from 3 to 4 and Saturday from 6 to 7.
int weekdayFromSunday(QDate date) {
    return date.dayOfWeek() % 7 + 1;
}

}  // namespace

QString GxMonthDayName(short kind, const QVariant& date, QString& language) {
    // The caller's variable is changed even when the date turns out empty.
    language = language.toUpper();
    if (isEmptyDateValue(date)) {
        return {};
    }
    const QDate day = splitSerial(*dateValue(date)).date;
    // Weekdays count from 1, so their base is 11 although they start at entry 12: Wednesday is 4
    // and gives 15. Months need only the shift to zero, March giving 2.
    const int index = kind == 1 ? 11 + weekdayFromSunday(day) : day.month() - 1;
    return nameAt(tableFor(language), index);
}

// The month must be 1 to 12; the range is not checked here, and 13 would already land on "Sunday".
QString englishMonthName(int month) {
    return nameAt(kEnglish, month - 1);
}

// Expects 1 for Sunday to 7 for Saturday, which reach entries 12 and 18, the last of the table.
QString englishWeekdayName(int weekdayFromSunday) {
    return nameAt(kEnglish, 11 + weekdayFromSunday);
}

}  // namespace nuvrel
