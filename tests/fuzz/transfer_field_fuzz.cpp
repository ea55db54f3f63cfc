// The field splitter and the conversion of one field's text for every column of the three
// tables, on texts the file reader would not produce (any character, any length).
#include "fuzz/fuzz_input.h"
#include "transfer/field_splitter.h"
#include "transfer/transfer_fields.h"
#include "transfer/transfer_tables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace nuvrel;
    QString line = QString::fromUtf8(fuzz::bytesOf(data, size));
    for (int i = 0; i < 64; ++i) {
        QString field;
        const qsizetype before = line.size();
        PQUEBRASTR(line, field);
        for (const TransferTable& table : transferTables()) {
            for (const TransferColumn& column : table.columns) {
                convertField(column, field);
            }
        }
        if (line.size() >= before && !field.isEmpty()) {
            __builtin_trap();  // taking a field off must shorten the line
        }
        if (line.size() >= before) {
            break;
        }
    }
    return 0;
}
