#pragma once

#include <QString>

#include "runtime/currency.h"

namespace nuvrel {

bool GxStmtIsDef(short connectionId, const QString& statementName, short& statementId);
bool GxStmtIsBound(short statementId);

// Dates go to the database as text; the empty date as "0001-01-01".
short GxSetParmDate(short statementId, short parameter, double date, short flag);
// "yyyy-mm-dd hh:nn:ss"; the empty date as "0001-01-01 00:00:00", a time on the empty date's
// day on "0001-01-01".
short GxSetParmDateTime(short statementId, short parameter, double dateTime, short flag);
// The text GxSetParmDateTime gives the database: "yyyy-mm-dd hh:nn:ss", the empty date as the
// database's first day.
QString dateTimeParameterText(double dateTime);
// The text a date parameter carries to the database.
QString dateParameterText(double date);

short GxGetColCur(short statementId, short column, Currency& value, qint32& indicator);
short GxGetColSng(short statementId, short column, float& value, qint32& indicator);
short GxGetParmCur(short statementId, short parameter, Currency& value, qint32& indicator);
short GxGetParmSng(short statementId, short parameter, float& value, qint32& indicator);
short GxGetParmDate(short statementId, short parameter, double& date, qint32& indicator);
short GxGetParmDateTime(short statementId, short parameter, double& dateTime, qint32& indicator);

// The server's clock as "yyyy-mm-dd hh:nn:ss", or an empty text. The id is read after
// connecting, so GxConnId itself may be passed before the first connection.
QString GxServerNow(const short& connectionId);
// The login of the default connection.
QString GxDbUser();

}  // namespace nuvrel
