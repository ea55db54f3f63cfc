#include "transfer/transfer_file_reader.h"

#include "transfer/field_splitter.h"
#include "transfer/gxdf_funcs.h"

namespace nuvrel {

namespace {

void takeApart(QString line, TransferLine& parsed) {
    QString field;
    PQUEBRASTR(line, field);
    parsed.tableName = field.trimmed();
    parsed.table = transferTableNamed(parsed.tableName);
    parsed.values.clear();
    parsed.problems.clear();
    if (parsed.table == nullptr) {
        return;
    }
    parsed.values.reserve(parsed.table->columns.size());
    QString problem;
    for (const TransferColumn& column : parsed.table->columns) {
        PQUEBRASTR(line, field);
        parsed.values.push_back(convertField(column, field, problem));
        if (!problem.isEmpty()) {
            parsed.problems.push_back({&column, field, problem});
        }
    }
}

}  // namespace

short readTransferFile(const QString& hostPath,
                       const std::function<bool(const TransferLine&)>& visit) {
    ReadFileOpen(hostPath, kTransferLineLength, QString(), QString());
    short status = ReadFileNext();
    if (status != 0) {
        ReadFileClose();
        return status;
    }
    TransferLine parsed;
    QString line;
    while (status == 0) {
        ++parsed.number;
        ReadFileText(line, kTransferLineLength);
        takeApart(line, parsed);
        if (!visit(parsed)) {
            break;
        }
        status = ReadFileNext();
    }
    ReadFileClose();
    return 0;
}

}  // namespace nuvrel
