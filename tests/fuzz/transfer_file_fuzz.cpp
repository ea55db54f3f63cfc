// The import's reading of a transfer file: lines, the field splitter and the conversion of every
// field to its column's value.
#include "fuzz/fuzz_input.h"
#include "transfer/transfer_file_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace nuvrel;
    const QString path = fuzz::scratchFile(fuzz::bytesOf(data, size), "UTILNUVREL.TXT");
    readTransferFile(path, [](const TransferLine& line) {
        if (line.table != nullptr && line.values.size() != line.table->columns.size()) {
            __builtin_trap();  // a line of a known table has one value per column
        }
        return true;
    });
    return 0;
}
