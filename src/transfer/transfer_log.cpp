#include "transfer/transfer_log.h"

#include <QRegularExpression>
#include <QStringList>

#include "transfer/transfer_tables.h"

namespace nuvrel {

namespace {

QString rowsText(const TransferRowCounts& rows) {
    QStringList counts;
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

}  // namespace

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

LastMessageRecorder::LastMessageRecorder()
    : next_(platformServices().messageBox()), installed_(*this) {}

MessageAnswer LastMessageRecorder::show(const MessageBoxRequest& request) {
    lastText_ = request.text;
    return next_.show(request);
}

}  // namespace nuvrel
