/*
 * Turns a numeric paper code into Qt's page size; codes without a case, 0 among them, give A4.
 */
#include "report/paper_sizes.h"

namespace nuvrel {

QPageSize::PageSizeId pageSizeOfCode(qint32 code) {
    switch (code) {
        case 1:
            return QPageSize::Letter;
        case 5:
            return QPageSize::Legal;
        case 8:
            return QPageSize::A3;
        case 11:
            return QPageSize::A5;
        default:
            return QPageSize::A4;
    }
}

}  // namespace nuvrel
