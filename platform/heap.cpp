// The C library's heap, set for the renderer's way of using it before anything else runs.
// By default glibc raises its threshold for giving a large block pages of its own each
// time such a block is freed, up to 32 MB: once the renderer has freed one of its large
// buffers, the next ones come from the heap, and the heap keeps the pages they leave behind
// for good. Fixed thresholds keep every block of 256 KiB and more in pages of its own,
// given back the moment it is freed, and return the heap's free top past 1 MiB.
#include "platform/shell.h"

#include <malloc.h>

namespace platform {
namespace shell {

void tuneHeap() {
#ifdef M_MMAP_THRESHOLD
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024);
#endif
}

}  // namespace shell
}  // namespace platform
