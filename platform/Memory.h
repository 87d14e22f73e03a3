// The C library's allocator, tuned for a program that loads and frees large pictures.
#pragma once

#include <malloc.h>

namespace platform {

/// Gives every block of 256 KiB or more a mapping of its own, which goes back to the system the moment the
/// block is freed. This holds for the whole process, so a program sets it once, as it starts.
inline void mapLargeBlocksApart() {
    constexpr int threshold = 256 << 10;
    mallopt(M_MMAP_THRESHOLD, threshold);
}

} // namespace platform
