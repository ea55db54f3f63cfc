/*
 * Turns one transfer into one line of the daily log and finds such a line again to tell who made a
 * backup. transferLogMessage puts the outcome last, and operatorOfBackup relies on that: it
 * recognises a line by its end and takes the operator from between the first " - " and the first "
 * | ". A change to the order or the separators therefore has to be made on both sides.
 */
#include "transfer/transfer_log.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include "platform/ansi_text.h"
#include "platform/host_path.h"
#include "transfer/transfer_messages.h"
#include "transfer/transfer_tables.h"

namespace nuvrel {

namespace {

QString rowsText(const TransferRowCounts& rows) {
    QStringList counts;
    // Walking the tables, not the map, keeps the file's order and gives a table without an entry
    // its 0.
    for (const TransferTable& table : transferTables()) {
        const QString name = QLatin1String(table.name);
        const auto found = rows.find(name);
        counts.append(name + QLatin1Char(' ') +
                      QString::number(found == rows.end() ? 0 : found->second));
    }
    return counts.join(QStringLiteral(", "));
}

// A log line holds one transfer: the message's own line breaks become " / ".
QString onOneLine(const QString& text) {
    static const QRegularExpression lineBreaks(QStringLiteral("\\r\\n|\\r|\\n"));
    return QString(text).replace(lineBreaks, QStringLiteral(" / "));
}

// The operator of a log line: "25/12/2009 14:30:00 - GUEST | importação | …".
QString operatorOfLine(const QString& line) {
    const qsizetype start = line.indexOf(QStringLiteral(" - "));
    const qsizetype end = line.indexOf(QStringLiteral(" | "));
    // In the line above, " - " is at 19 and " | " at 27, so 27 - 19 - 3 = 5 characters from 22
    // give "GUEST". A missing mark gives an empty name.
    return start < 0 || end < start ? QString() : line.mid(start + 3, end - start - 3).trimmed();
}

}  // namespace

QString operatorOfBackup(const QString& backupPath, QDate day) {
    const QString named = kBackupKeptAs + backupPath;
    const QString logName = adjustedLogName(QString());
    for (const QDate date : {day, day.addDays(-1), day.addDays(1)}) {
        QFile log(toHostPath(dailyLogFile(logName, date)));
        if (!log.open(QIODevice::ReadOnly)) {
            continue;
        }
        while (!log.atEnd()) {
            const QString line = fromAnsi(log.readLine()).trimmed();
            // The trimming above removed the line break, which would otherwise keep the path from
            // being the line's end. The first match wins, the given day's log being searched
            // first.
            if (line.endsWith(named, Qt::CaseInsensitive)) {
                return operatorOfLine(line);
            }
        }
    }
    return {};
}

QString transferLogMessage(const TransferLogLine& line) {
    const QString separator = QStringLiteral(" | ");
    return line.operatorName + separator + line.mode + separator + line.filePath + separator +
           rowsText(line.rows) + separator + onOneLine(line.outcome);
}

void logTransfer(const TransferLogLine& line, LogClock clock) {
    QString logName;
    QString message = transferLogMessage(line);
    WriteLog(logName, message, clock);
}

QString transferModeName(const QString& mode) {
    if (mode == QLatin1String("G")) {
        return QStringLiteral("exportação");
    }
    if (mode == QLatin1String("L")) {
        return QStringLiteral("importação");
    }
    return mode;
}

}  // namespace nuvrel
