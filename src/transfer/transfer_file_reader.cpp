#include "transfer/transfer_file_reader.h"

#include "runtime/gxdf.h"
#include "runtime/gxdf_funcs.h"
#include "transfer/field_splitter.h"

namespace nuvrel {

namespace {

void takeApart(QString line, TransferLine& parsed) {
    QString field;
    PQUEBRASTR(line, field);
    parsed.tableName = field;
    parsed.table = transferTableNamed(parsed.tableName);
    parsed.values.clear();
    parsed.problems.clear();
    parsed.warnings.clear();
    if (parsed.table == nullptr) {
        return;
    }
    parsed.values.reserve(parsed.table->columns.size());
    for (const TransferColumn& column : parsed.table->columns) {
        PQUEBRASTR(line, field);
        FieldConversion converted = convertField(column, field);
        parsed.values.push_back(std::move(converted.value));
        if (!converted.problem.isEmpty()) {
            parsed.problems.push_back({&column, field, converted.problem});
        }
        if (!converted.warning.isEmpty()) {
            parsed.warnings.push_back({&column, field, converted.warning});
        }
    }
}

// The first column whose field a cut line no longer holds whole.
const TransferColumn* firstColumnCut(const QString& cutLine, const TransferTable& table) {
    const QChar fieldEnd(0x00A4);
    const qsizetype fieldsWhole = cutLine.count(fieldEnd) - 1;  // the table name has one too
    if (fieldsWhole < 0 || fieldsWhole >= static_cast<qsizetype>(table.columns.size())) {
        return nullptr;
    }
    return &table.columns[fieldsWhole];
}

void noteLineProblems(const QString& wholeLine, const QString& cutLine, short textStatus,
                      TransferLine& parsed) {
    if (wholeLine.contains(QChar(0))) {
        parsed.problems.insert(
            parsed.problems.begin(),
            {nullptr, QString(), QStringLiteral("a linha contém o caractere nulo (código 0)")});
    }
    if (textStatus != gxdf_status::kTextCut || parsed.table == nullptr) {
        return;
    }
    if (const TransferColumn* column = firstColumnCut(cutLine, *parsed.table)) {
        parsed.warnings.push_back(
            {column, QString(),
             QStringLiteral("linha de %1 caracteres: a importação lê os primeiros %2 e grava "
                            "este campo e os seguintes vazios")
                 .arg(wholeLine.size())
                 .arg(kTransferLineLength)});
    }
}

}  // namespace

TransferFileReader::TransferFileReader(const QString& hostPath) {
    ReadFileOpen(hostPath, kTransferLineLength, QString(), QString());
}

TransferFileReader::~TransferFileReader() {
    ReadFileClose();
}

TransferFileSummary TransferFileReader::readLines(
    const std::function<bool(const TransferLine&)>& visit) {
    TransferFileSummary summary;
    SharedReader().rewind();
    short status = ReadFileNext();
    if (status != gxdf_status::kDone) {
        summary.status = status;
        return summary;
    }
    TransferLine parsed;
    QString line;
    while (status == gxdf_status::kDone) {
        parsed.number = ++summary.lines;
        const short textStatus = ReadFileText(line, kTransferLineLength);
        takeApart(line, parsed);
        noteLineProblems(SharedReader().currentLine(), line, textStatus, parsed);
        if (parsed.table != nullptr) {
            ++summary.tableLines;
        }
        if (!visit(parsed)) {
            return summary;
        }
        status = ReadFileNext();
    }
    // The end of the file ends the pass; a line that could not be read stops it.
    summary.status = status == gxdf_status::kEndOfFile ? gxdf_status::kDone : status;
    return summary;
}

TransferFileSummary readTransferFile(const QString& hostPath,
                                     const std::function<bool(const TransferLine&)>& visit) {
    TransferFileReader reader(hostPath);
    return reader.readLines(visit);
}

}  // namespace nuvrel
