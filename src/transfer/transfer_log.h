#pragma once

#include <QString>

#include "services/daily_log.h"
#include "transfer/transfer_options.h"

namespace nuvrel {

// One transfer as the program's daily log keeps it.
struct TransferLogLine {
    QString operatorName;
    QString mode;  // "exportação", "importação", "restauração", "conferência" or "comparação"
    QString filePath;
    TransferRowCounts rows;
    QString outcome;  // "Operação concluída!!!" or the message that ended it
};

// "GUEST | importação | c:\txt\UTILNUVREL.TXT | DSER 3, GOBJ 1, FMSG 2 | Operação concluída!!!":
// every table of the transfer with its rows (0 when it had none), the outcome on the same line.
QString transferLogMessage(const TransferLogLine& line);

// Appends the line to the program's daily log. A log that cannot be written is reported once
// and changes nothing else.
void logTransfer(const TransferLogLine& line, LogClock clock);

// The log's name of an import of a backup; the file of its line is the backup restored.
inline const QString kRestoreModeName = QStringLiteral("restauração");

// The name of a transfer mode in the log: "G" is an export, "L" an import.
QString transferModeName(const QString& mode);

// Who ran the import that wrote the backup at the path (as the import named it), from the line
// that import left in the daily log of the day given, or of the day before or after (the log
// may follow the server's clock); empty when none names it.
QString operatorOfBackup(const QString& backupPath, QDate day);

}  // namespace nuvrel
