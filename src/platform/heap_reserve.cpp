#include "platform/heap_reserve.h"

#include <malloc.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

namespace velkaro {
namespace {

// A directory entry takes 20 to 30 bytes of the folder's size; an item of
// the list with its plan, journal and printed line a few hundred.
constexpr size_t kHeapPerFolderByte = 24;
constexpr size_t kMaxReserve = size_t{64} << 20;

size_t reserved = 0;

}  // namespace

void ReserveHeap(size_t bytes) {
  static const bool tuned = [] {
    // Large arrays from the heap too, and no memory handed back while running.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    return true;
  }();
  (void)tuned;
  bytes = std::min(bytes, kMaxReserve);
  if (bytes <= reserved) return;
  const size_t more = bytes - reserved;
  // One block the size of the shortfall, its pages faulted in by one call,
  // then freed: it stays in the heap for the list to use.
  auto* block = static_cast<char*>(std::malloc(more));
  if (!block) return;
  static const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  const uintptr_t start = (reinterpret_cast<uintptr_t>(block) + page - 1) & ~(page - 1);
  const uintptr_t end = (reinterpret_cast<uintptr_t>(block) + more) & ~(page - 1);
  // Kernels before 5.14 refuse the advice; the pages then come on first touch as usual.
  if (end > start) madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE);
  std::free(block);
  reserved = bytes;
}

size_t HeapForFolders(const std::vector<std::string>& paths) {
  size_t total = 0;
  for (const std::string& path : paths) {
    struct stat st;
    if (stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) total += static_cast<size_t>(st.st_size);
  }
  return total * kHeapPerFolderByte;
}

}  // namespace velkaro
