// Decryption of texts read from connection files and INI files: with a key, with the checksum.
#include <QVariant>

#include "data/encryption/vizazez_functions.h"
#include "fuzz/fuzz_input.h"
#include "platform/runtime_error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace nuvrel;
    const auto [text, key] = fuzz::splitAtNewline(data, size);
    try {
        GxDecryptWithKey(text, QStringLiteral("B3F05C1A9D7E4860C2A1F9B05E3D7C14"));
        GxDecryptWithKey(text, key);
        QVariant status;
        GxDecryptWithSum(text, status);
    } catch (const RuntimeError&) {
        // The overflow error of a checksum out of range is the specified answer.
    }
    return 0;
}
