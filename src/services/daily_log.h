#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace nuvrel {

// Where the day's time of a log line comes from: the database server (connecting when
// needed), or this machine's clock for callers that must not touch the database.
enum class LogClock { Server, Machine };

inline const QString kLogFolder = QStringLiteral("c:\\txt\\Log\\");

// "c:\txt\Log\UTILNUVREL_2009-12-25.log": the folder, the log name, "_" and the date.
QString dailyLogFile(const QString& logName, QDate date);

// The log name WriteLog uses: the executable's name for an empty one, without ".exe" and ".log".
QString adjustedLogName(const QString& logName);

// The date and time at the start of a log line, with the [Regional] separators:
// "25/12/2009 14:30:00".
QString logLineTime(const QDateTime& when);

// Appends "<date time> - <message>" and CR LF to the day's log of the program (creating the
// log folder when it is missing) after deleting the logs of 30 to 40 days back. The log name
// and the message come back as written. Errors are reported once and never raised. The server's
// time is used, else (no time from the server) the machine's.
void WriteLog(QString& logName, QString& message, LogClock clock = LogClock::Server);

}  // namespace nuvrel
