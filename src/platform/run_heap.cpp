#include "platform/run_heap.h"

#include <malloc.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace velkaro {
namespace {

constexpr size_t kHugePage = size_t{2} << 20;
// Reserved address space, not memory: pages are backed when first written.
constexpr size_t kStep = size_t{64} << 20;

}  // namespace

void PrepareHeapForOneRun() {
  mallopt(M_TOP_PAD, static_cast<int>(kStep));
  mallopt(M_TRIM_THRESHOLD, static_cast<int>(4 * kStep));
  // Grows the heap by one step now, so that the advice below covers it: small
  // blocks are taken until one does not fit the heap as it is.
  void* const start = sbrk(0);
  std::vector<void*> taken;
  while (sbrk(0) == start && taken.size() < 64) taken.push_back(std::malloc(32 << 10));
  for (void* block : taken) std::free(block);
  char* const end = static_cast<char*>(sbrk(0));
  if (end == reinterpret_cast<char*>(-1)) return;
  const uintptr_t from = (reinterpret_cast<uintptr_t>(end) - kStep + kHugePage - 1) & ~(kHugePage - 1);
  const uintptr_t to = reinterpret_cast<uintptr_t>(end);
  // Fails harmlessly where huge pages are off, or on a heap smaller than the step.
  if (from < to) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

uint64_t FolderEntryBytes(const std::vector<std::string>& paths) {
  constexpr uint64_t kOneEntry = 64;
  uint64_t total = 0;
  for (const std::string& path : paths) {
    struct stat st;
    total += stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? static_cast<uint64_t>(st.st_size) : kOneEntry;
  }
  return total;
}

}  // namespace velkaro
