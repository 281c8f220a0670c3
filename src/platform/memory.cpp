// Large fixed tables: their pages mapped ahead of a read.
#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <cstdint>

#include "platform/platform.h"

void MapTablePages(const void* table, size_t bytes) {
#ifdef MADV_POPULATE_READ
  static const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  const uintptr_t from = reinterpret_cast<uintptr_t>(table) & ~(page - 1);
  const uintptr_t to = reinterpret_cast<uintptr_t>(table) + bytes;
  // A kernel without it leaves the pages to fault in one by one, as ever.
  madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_READ);
#else
  (void)table;
  (void)bytes;
#endif
}
