/*
 * Splits a transfer line by repeated calls on the same string, each shortening it by one field.
 */
#include "transfer/field_splitter.h"

#include "platform/platform_services.h"
#include "runtime/program_settings.h"
#include "runtime/string_functions.h"

namespace nuvrel {

namespace {

const QChar kFieldEnd(0x00A4);                // ¤
const QString kLineBreakMark(QChar(0x00F0));  // ð

}  // namespace

void PQUEBRASTR(QString& line, QString& field) {
    line = trimmedRight(line);
    const qsizetype separator = line.indexOf(kFieldEnd);
    if (separator < 0) {
        field.clear();
    } else {
        field = GxStrReplace(trimmedSpaces(QStringView(line).left(separator)), kLineBreakMark,
                             GxNewLine());
        // The mark goes too: 12¤AB¤ gives the field 12 and leaves AB¤.
        line.remove(0, separator + 1);
    }
    // Runs on every call, with or without a field found.
    platformServices().mousePointer().setPointer(programSettings().savedPointer);
}

}  // namespace nuvrel
