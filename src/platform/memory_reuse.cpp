#include "platform/memory_reuse.h"

#include <cstdlib>  // says which C library this is

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace nuvrel {

void keepFreedMemoryForReuse() {
#if defined(__GLIBC__)
    // What stays is freed memory that the next batch takes again; the peak does not grow.
    constexpr int kKeptBytes = 64 * 1024 * 1024;
    mallopt(M_TRIM_THRESHOLD, kKeptBytes);
    mallopt(M_MMAP_THRESHOLD, kKeptBytes / 2);
#endif
}

}  // namespace nuvrel
