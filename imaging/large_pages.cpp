/*
 * Rounds a memory range inward to 2 MiB boundaries and advises the kernel on what remains.
 */
#include "large_pages.h"

#include <cstdint>
#include <sys/mman.h>

namespace moon {

void adviseLargePages(void* data, std::size_t bytes)
{
#ifdef MADV_HUGEPAGE
    constexpr std::uintptr_t large = std::uintptr_t(2) << 20;
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    // Bytes from 1 MiB to 7 MiB give 2 MiB to 6 MiB; from 1 to 1.5, end falls below first.
    const std::uintptr_t first = (start + large - 1) & ~(large - 1);
    const std::uintptr_t end = (start + bytes) & ~(large - 1);
    if (end > first)
        madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
#else
    (void)data;
    (void)bytes;
#endif
}

}  // namespace moon
