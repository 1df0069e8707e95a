// Large pictures' memory in the system's large pages (transparent huge pages,
// 2 MiB on x86-64) where the system gives them on request.
#pragma once

#include <cstddef>

namespace moon {

// Asks that the whole large pages within the `bytes` at `data`, not yet
// touched, come as large pages when first touched. A 72 MB photograph read
// on every core then takes some 36 page faults in place of 18,000 that its
// threads take in turn under the page table's lock. The pages at either end,
// which may hold other data, keep their size, so no more memory is taken
// than is touched. A request the system refuses changes nothing. Large pages
// come from memory the system may not have touched lately, which it clears
// slowly: they pay for a picture read on every core at once, not for one
// made over and over (a session's maps), which small pages freed a moment
// before serve better.
void adviseLargePages(void* data, std::size_t bytes);

}  // namespace moon
