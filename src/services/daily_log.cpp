/*
 * Writes one timestamped line to a log file named after the day and clears out old logs on the
 * way. WriteLog settles the log name and the time, deletes old files, then appends through the
 * shared output channel, which must be free at that moment. The same time decides which logs are
 * old, which file is used and what the line shows.
 */
#include "services/daily_log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "data/access/cs_state.h"
#include "data/access/cs_values.h"
#include "platform/host_path.h"
#include "platform/platform_settings.h"
#include "platform/runtime_error.h"
#include "runtime/date_parse.h"
#include "runtime/date_serial.h"
#include "runtime/file_functions.h"
#include "services/error_report.h"
#include "services/file_channels.h"

namespace nuvrel {

namespace {

// Both ends count, so each call checks eleven days; a log older than 40 days is left alone.
constexpr int kFirstDayRemoved = 30;
constexpr int kLastDayRemoved = 40;

QString twoDigits(int number) {
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

// The server's time, or the machine's when the server gives none it can read.
QDateTime currentTime(LogClock clock) {
    if (clock == LogClock::Server) {
        const QString serverText = GxServerNow(csState().GxConnId);
        short flag = 0;
        const double serial =
            serverText.isEmpty()
                ? EmptyDate
                : GxTextToDate(serverText, QStringLiteral("yyyy-mm-dd hh:nn:ss"), flag);
        // An empty answer, a non-zero flag or the empty date each lead to the machine's clock
        // below.
        if (!serverText.isEmpty() && flag == 0 && serial != EmptyDate) {
            const DateTimeParts parts = splitSerial(serial);
            return QDateTime(parts.date, QTime(0, 0).addSecs(parts.secondsOfDay));
        }
    }
    return QDateTime::currentDateTime();
}

// Deletes the logs of 30 to 40 days back, noting whether it deleted any and the name it built
// last (what an error report names).
void removeOldLogs(const QString& logName, QDate today, QString& fileName, bool& removedAny) {
    // On 2009-12-25 this covers the logs from 2009-11-25 back to 2009-11-15.
    for (int daysBack = kFirstDayRemoved; daysBack <= kLastDayRemoved; ++daysBack) {
        fileName = dailyLogFile(logName, today.addDays(-daysBack));
        if (GxFileFound(fileName) == 0) {
            continue;
        }
        // A log that cannot be deleted ends the call: WriteLog reports the error and writes no
        // line.
        if (!QFile::remove(toHostPath(fileName))) {
            throw RuntimeError(channel_errors::kFileAccessError,
                               QStringLiteral("Path/File access error: ") + fileName);
        }
        removedAny = true;
    }
}

}  // namespace

QString dailyLogFile(const QString& logName, QDate date) {
    return kLogFolder + logName + QLatin1Char('_') + QString::number(date.year()) +
           QLatin1Char('-') + twoDigits(date.month()) + QLatin1Char('-') + twoDigits(date.day()) +
           QStringLiteral(".log");
}

QString adjustedLogName(const QString& logName) {
    QString name = logName;
    if (name.isEmpty()) {
        name = platformSettings().environment.executableName();
        name.remove(QStringLiteral(".exe"));
    }
    // The removal is case-sensitive and takes out each occurrence: "app.log" becomes "app", while
    // "APP.LOG" stays.
    return name.remove(QStringLiteral(".log"));
}

QString logLineTime(const QDateTime& when) {
    const RegionalSettings& regional = platformSettings().regional;
    const QDate date = when.date();
    const QTime time = when.time();
    // The order day, month, year is fixed; only the separators follow the settings.
    return twoDigits(date.day()) + regional.dateSeparator + twoDigits(date.month()) +
           regional.dateSeparator + QString::number(date.year()) + QLatin1Char(' ') +
           twoDigits(time.hour()) + regional.timeSeparator + twoDigits(time.minute()) +
           regional.timeSeparator + twoDigits(time.second());
}

void WriteLog(QString& logName, QString& message, LogClock clock) {
    bool removedAny = false;
    QString fileName;
    try {
        logName = adjustedLogName(logName);
        const QDateTime now = currentTime(clock);
        removeOldLogs(logName, now.date(), fileName, removedAny);
        // Replaces the name left by the clean-up, so that a later error report names today's log.
        fileName = dailyLogFile(logName, now.date());
        message = logLineTime(now) + QStringLiteral(" - ") + message;
        // A missing folder would lose every line of the day.
        QDir().mkpath(QFileInfo(toHostPath(fileName)).absolutePath());
        // The channel functions report their own failures, so nothing is reported again here.
        if (OpenAppendFile(fileName)) {
            PrintLine(message);
            CloseOutputFile();
        }
    } catch (const RuntimeError& error) {
        // The option is "kill" only if at least one old log had been deleted before the error.
        ReportRunTimeError(QStringLiteral("GeraLog"),
                           removedAny ? QStringLiteral("kill") : QString(), fileName, error);
    }
}

}  // namespace nuvrel
