// The suite's connection configuration file: the XML reader and the connection item read from it.
#include "data/config/connection_item.h"
#include "data/config/xml_reader.h"
#include "fuzz/fuzz_input.h"
#include "platform/runtime_error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace nuvrel;
    const QString xml = QString::fromUtf8(fuzz::bytesOf(data, size));
    XmlReader reader;
    reader.openText(xml);
    while (reader.read() > 0) {
        reader.outerXml();
    }
    st2DBconnIt item;
    try {
        item.fromxml(xml);
    } catch (const RuntimeError&) {
        // A number beyond 16 bits is the overflow error, as specified.
    }
    return 0;
}
