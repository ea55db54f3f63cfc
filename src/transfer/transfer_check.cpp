#include "transfer/transfer_check.h"

#include <QHash>

#include "transfer/transfer_file_reader.h"

namespace nuvrel {

namespace {

using Kind = TransferCheckReport::Finding::Kind;

constexpr std::size_t kFingerprintSeed = 0x9e3779b97f4a7c15;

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

void addNotes(TransferCheckReport& report, const TransferLine& line,
              const std::vector<FieldNote>& notes, Kind kind) {
    for (const FieldNote& note : notes) {
        report.findings.append(
            {line.number, line.tableName,
             note.column != nullptr ? QLatin1String(note.column->name) : QString(), note.value,
             note.why, kind});
    }
}

}  // namespace

bool TransferCheckReport::hasErrors() const {
    if (readStatus != 0 || tableLines == 0) {
        return true;
    }
    for (const Finding& finding : findings) {
        if (finding.kind == Kind::Error) {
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
    // The first line of each key, by a 64-bit fingerprint of table and key rather than the key's
    // text: a third of the memory on large files. Two keys sharing a fingerprint (about one
    // chance in 10^9 for a million lines) would be reported as one; nothing is written here.
    QHash<quint64, long> firstLineOfKey;
    const TransferFileSummary summary = readTransferFile(hostPath, [&](const TransferLine& line) {
        // A line the import cannot store refuses the file, whatever its table.
        if (!line.problems.empty()) {
            addNotes(report, line, line.problems, Kind::Error);
            return true;
        }
        if (line.table == nullptr) {
            report.findings.append({line.number, line.tableName, QString(), QString(),
                                    QStringLiteral("tabela desconhecida: linha ignorada"),
                                    Kind::LeftOut});
            return true;
        }
        const QString key = keyOf(line);
        const quint64 fingerprint = qHashMulti(kFingerprintSeed, line.tableName, key);
        if (const auto earlier = firstLineOfKey.constFind(fingerprint);
            earlier != firstLineOfKey.constEnd()) {
            report.findings.append(
                {line.number, line.tableName, QString(), key,
                 QStringLiteral("chave já gravada pela linha %1: linha ignorada").arg(*earlier),
                 Kind::LeftOut});
            return true;
        }
        addNotes(report, line, line.warnings, Kind::Changed);
        firstLineOfKey.insert(fingerprint, line.number);
        ++report.linesToStore[line.tableName];
        return true;
    });
    report.readStatus = summary.status;
    report.lines = summary.lines;
    report.tableLines = summary.tableLines;
    return report;
}

}  // namespace nuvrel
