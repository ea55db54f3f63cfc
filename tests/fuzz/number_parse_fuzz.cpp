// Numbers read from texts: the leading number and the regional conversion.
#include "fuzz/fuzz_input.h"
#include "runtime/number_parsing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace nuvrel;
    const QString text = QString::fromUtf8(nuvrel::fuzz::bytesOf(data, size));
    leadingNumber(text);
    numberFromText(text);
    return 0;
}
