#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "transfer/transfer_fields.h"
#include "transfer/transfer_tables.h"

namespace nuvrel {

inline constexpr int kTransferLineLength = 5000;

// Something about one field of a line (or about the whole line, without a column).
struct FieldNote {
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
    std::vector<FieldNote> problems;       // values the import cannot store: it refuses the file
    std::vector<FieldNote> warnings;       // values the import stores otherwise than written
};

// What a whole pass over the file found.
struct TransferFileSummary {
    short status = 0;  // 0, or the status of the read that stopped the pass
    long lines = 0;
    long tableLines = 0;  // lines of DSER, GOBJ or FMSG
};

// The transfer file open on the shared reader for the object's lifetime (a host path). Every
// pass reads the same open file from its first line, so a file put in its place meanwhile is
// not read.
class TransferFileReader {
public:
    explicit TransferFileReader(const QString& hostPath);
    ~TransferFileReader();
    TransferFileReader(const TransferFileReader&) = delete;
    TransferFileReader& operator=(const TransferFileReader&) = delete;

    // Reads every line from the first until the visitor answers false or the file ends. The
    // status is that of opening and the first line (-1 for a missing file, -4 for an empty one)
    // or of a read that failed later (-3); 0 when the file was read to its end.
    TransferFileSummary readLines(const std::function<bool(const TransferLine&)>& visit);
};

// One pass over the file at the host path.
TransferFileSummary readTransferFile(const QString& hostPath,
                                     const std::function<bool(const TransferLine&)>& visit);

}  // namespace nuvrel
