// Large pictures' memory in the system's large pages (transparent huge pages,
// 2 MiB on x86-64) where the system gives them on request.
#pragma once

#include <cstddef>

namespace moon {

// Asks that the whole large pages within the `bytes` at `data`, not yet
// touched, come as large pages when first touched. A 72 MB photograph read
// on every core then takes some 36 page faults in place of 18,000 that its
// threads take in turn under the page table's lock, and the faults hold back
// less of what else maps memory meanwhile (GDAL loading its libraries). The
// pages at either end, which may hold other data, keep their size, so no
// more memory is taken than is touched. A request the system refuses changes
// nothing.
void adviseLargePages(void* data, std::size_t bytes);

}  // namespace moon
