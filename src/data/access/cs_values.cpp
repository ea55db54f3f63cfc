/*
 * Carries values between the program's types and the database library. Dates travel as text of a
 * fixed shape, built here for parameters and parsed again when parameters are read back, while
 * Currency and float go through double. The setters and getters hand the library's status back
 * unjudged, so the caller has to check it before trusting the value. Apart from GxServerNow,
 * nothing here opens a connection: the ids passed in must already be good.
 */
#include "data/access/cs_values.h"

#include "data/access/cs_connection.h"
#include "data/access/cs_state.h"
#include "data/library/data_library.h"
#include "runtime/date_building.h"
#include "runtime/date_serial.h"
#include "runtime/date_text.h"

namespace nuvrel {

namespace {

constexpr int kUserBufferLength = 254;
// The day of EmptyDate, 1 January 100.
const QDate kEmptyDay(100, 1, 1);

}  // namespace

// A nonzero answer counts as defined. The id comes back through the reference, and
// declaredStatement relies on it to skip a second declaration.
bool GxStmtIsDef(short connectionId, const QString& statementName, short& statementId) {
    return GX_DB_StmtIsDef(connectionId, statementName, statementId) != 0;
}

bool GxStmtIsBound(short statementId) {
    return GX_DB_StmtIsBound(statementId) != 0;
}

QString dateParameterText(double date) {
    return date == EmptyDate ? QStringLiteral("0001-01-01")
                             : GxDateToText(date, QStringLiteral("yyyy-mm-dd"));
}

// Both forms of the text have ten characters, which is the length passed along; the flag has no
// effect.
short GxSetParmDate(short statementId, short parameter, double date, short /*flag*/) {
    return GX_DB_SetStr(statementId, parameter, dateParameterText(date), 10);
}

QString dateTimeParameterText(double dateTime) {
    if (dateTime == EmptyDate) {
        return QStringLiteral("0001-01-01 00:00:00");
    }
    // Exactly EmptyDate has been dealt with above. What remains may still fall on its day, with a
    // time: 08:30 on 1 January 100 must go out as "0001-01-01 08:30:00", not with the year 0100.
    const DateTimeParts parts = splitSerial(dateTime);
    if (parts.date == kEmptyDay) {
        // A time on the empty date keeps the database's own empty day; real dates before 1900
        // are kept whole.
        return QStringLiteral("0001-01-01 ") +
               GxDateToText(dateTime, QStringLiteral("hh\\:nn\\:ss"));
    }
    // Written directly for the years of four digits, as an import does for every row; the
    // picture gives the same text.
    if (parts.date.year() >= 1000 && parts.date.year() <= 9999) {
        return databaseDateTimeText(parts.date.year(), parts.date.month(), parts.date.day(),
                                    parts.hour(), parts.minute(), parts.second());
    }
    // Reached by years outside 1000 to 9999, such as 2 January 100, where the picture takes care
    // of the year's digits.
    return GxDateToText(dateTime, QStringLiteral("yyyy-mm-dd hh\\:nn\\:ss"));
}

short GxSetParmDateTime(short statementId, short parameter, double dateTime, short /*flag*/) {
    return GX_DB_SetStr(statementId, parameter, dateTimeParameterText(dateTime), 19);
}

short GxGetColCur(short statementId, short column, Currency& value, qint32& indicator) {
    // Starting from the caller's value means that a call which writes no number gives that value
    // back, after its trip through double.
    double number = value.toDouble();
    const short status = GX_DB_GetColDouble(statementId, column, number, indicator);
    value = Currency::fromDouble(number);
    return status;
}

short GxGetColSng(short statementId, short column, float& value, qint32& indicator) {
    double number = value;
    const short status = GX_DB_GetColDouble(statementId, column, number, indicator);
    // Narrowing rounds to the nearest float, so a column of double precision loses digits here.
    value = static_cast<float>(number);
    return status;
}

short GxGetParmCur(short statementId, short parameter, Currency& value, qint32& indicator) {
    double number = value.toDouble();
    const short status = GX_DB_GetParmDouble(statementId, parameter, number);
    // The parameter call reports no indicator, so callers get 0 whatever the status is.
    indicator = 0;
    value = Currency::fromDouble(number);
    return status;
}

short GxGetParmSng(short statementId, short parameter, float& value, qint32& indicator) {
    double number = value;
    const short status = GX_DB_GetParmDouble(statementId, parameter, number);
    indicator = 0;
    value = static_cast<float>(number);
    return status;
}

short GxGetParmDate(short statementId, short parameter, double& date, qint32& indicator) {
    QString text;
    const short status = GX_DB_GetParmStr(statementId, parameter, text);
    indicator = 0;
    // The date is overwritten even when the status tells of a failure; the parser then gets
    // whatever text the call left, at first an empty one.
    date = GxDbTextToDate(text);
    return status;
}

short GxGetParmDateTime(short statementId, short parameter, double& dateTime, qint32& indicator) {
    QString text;
    const short status = GX_DB_GetParmStr(statementId, parameter, text);
    indicator = 0;
    dateTime = GxDbTextToDateTime(text);
    return status;
}

QString GxServerNow(const short& connectionId) {
    GxCsConnect();
    QString text;
    if (GX_DB_GetSvrDateTime(connectionId, text) != 0) {
        return {};
    }
    // Nineteen characters end with the seconds; a fraction after them is cut off.
    return text.left(19);
}

QString GxDbUser() {
    QString user;
    // Uses GxConnId as it stands, without connecting first as GxServerNow does.
    GX_DB_ConnGetUser(csState().GxConnId, user);
    return user.left(kUserBufferLength).trimmed();
}

}  // namespace nuvrel
