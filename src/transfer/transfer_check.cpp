#include "transfer/transfer_check.h"

#include <QHash>
#include <QSet>

#include "transfer/transfer_file_reader.h"

namespace nuvrel {

namespace {

QString keyOf(const TransferLine& line) {
    QStringList parts;
    for (const int index : line.table->keyColumns) {
        const FieldValue& value = line.values[index];
        parts.append(line.table->columns[index].kind == FieldKind::Text
                         ? value.text
                         : QString::number(value.integer));
    }
    return parts.join(QLatin1Char('/'));
}

}  // namespace

bool TransferCheckReport::hasErrors() const {
    if (readStatus != 0) {
        return true;
    }
    for (const Finding& finding : findings) {
        if (finding.isError) {
            return true;
        }
    }
    return false;
}

TransferCheckReport checkTransferFile(const QString& hostPath) {
    TransferCheckReport report;
    for (const TransferTable& table : transferTables()) {
        report.linesToStore[QLatin1String(table.name)] = 0;
    }
    QHash<QString, QHash<QString, long>> firstLineOfKey;
    report.readStatus = readTransferFile(hostPath, [&](const TransferLine& line) {
        if (line.table == nullptr) {
            report.findings.append({line.number, line.tableName, QString(), QString(),
                                    QStringLiteral("unknown table name: line skipped"), false});
            return true;
        }
        if (!line.problems.empty()) {
            for (const FieldProblem& problem : line.problems) {
                report.findings.append({line.number, line.tableName,
                                        QLatin1String(problem.column->name), problem.value,
                                        problem.why, true});
            }
            return true;
        }
        QHash<QString, long>& keys = firstLineOfKey[line.tableName];
        const QString key = keyOf(line);
        if (const auto earlier = keys.constFind(key); earlier != keys.constEnd()) {
            report.findings.append(
                {line.number, line.tableName, QString(), key,
                 QStringLiteral("key already on line %1: line not stored").arg(*earlier), false});
            return true;
        }
        keys.insert(key, line.number);
        ++report.linesToStore[line.tableName];
        return true;
    });
    return report;
}

}  // namespace nuvrel
