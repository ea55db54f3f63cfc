#pragma once

#include <QPageSize>

namespace nuvrel {

// The paper of a size code: 1 Letter, 5 Legal, 8 A3, 9 A4, 11 A5; A4 for any other.
QPageSize::PageSizeId pageSizeOfCode(qint32 code);

}  // namespace nuvrel
