// INI files: reading keys of any file, and writing a key into it without losing the others.
#include <optional>

#include "fuzz/fuzz_input.h"
#include "platform/profile_strings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace nuvrel;
    const QString ini = fuzz::scratchFile(fuzz::bytesOf(data, size), "fuzz.ini");
    for (const char* section : {"Datastore", "Drives", "GXFiles", ""}) {
        for (const char* key : {"DataSource", "C", "GraphPath", ""}) {
            readProfileString(ini, QString::fromLatin1(section), QString::fromLatin1(key), {});
        }
    }
    const QString written = QStringLiteral("written value");
    writeProfileString(ini, QStringLiteral("Fuzz"), QStringLiteral("Key"), written);
    if (readProfileString(ini, QStringLiteral("Fuzz"), QStringLiteral("Key"), {}) != written) {
        __builtin_trap();  // a key just written reads back
    }
    return 0;
}
