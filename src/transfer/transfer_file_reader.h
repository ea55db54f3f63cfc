#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "transfer/transfer_fields.h"
#include "transfer/transfer_tables.h"

namespace nuvrel {

inline constexpr int kTransferLineLength = 5000;

struct FieldProblem {
    const TransferColumn* column;
    QString value;
    QString why;
};

// A line of the transfer file taken apart and converted as the import stores it.
struct TransferLine {
    long number = 0;
    QString tableName;
    const TransferTable* table = nullptr;  // none for a name the import skips
    std::vector<FieldValue> values;        // in the order of table->columns
    std::vector<FieldProblem> problems;
};

// Reads the transfer file (a host path) through the shared reader, line after line, until the
// visitor answers false or the file ends. Answers the status of opening and of the first line
// (0 when there was one); the reader is closed again in every case.
short readTransferFile(const QString& hostPath,
                       const std::function<bool(const TransferLine&)>& visit);

}  // namespace nuvrel
