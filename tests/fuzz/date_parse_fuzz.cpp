// Dates and times as typed or stored: the text, a newline, then the picture.
#include "fuzz/fuzz_input.h"
#include "runtime/date_parse.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace nuvrel;
    const auto [text, picture] = fuzz::splitAtNewline(data, size);
    short flag = 0;
    QString adapted = picture;
    GxTextToDate(text, adapted, flag);
    for (const char* fixed : {"dd/mm/yy", "dd/mm/yyyy hh:nn:ss", "hh:nn"}) {
        GxTextToDate(text, QString::fromLatin1(fixed), flag);
    }
    GxTimePicture(text);
    GxNormDateText(text);
    return 0;
}
