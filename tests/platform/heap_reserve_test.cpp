#include "platform/heap_reserve.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/resource.h>

#include <cstdlib>
#include <cstring>

#include "support/temp_folder.h"

namespace velkaro {
namespace {

long MinorFaults() {
  rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kOwnAllocator = true;
#elif defined(__has_feature)
constexpr bool kOwnAllocator = __has_feature(address_sanitizer);
#else
constexpr bool kOwnAllocator = false;
#endif

TEST(HeapReserveTest, ReservedPagesNeedNoFaultWhenTheListUsesThem) {
  if (kOwnAllocator) GTEST_SKIP() << "the address sanitizer brings its own heap";
  // The advice that fills the pages in came with Linux 5.14.
  void* probe = mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(probe, MAP_FAILED);
  const bool populates = madvise(probe, 4096, 23 /* MADV_POPULATE_WRITE */) == 0;
  munmap(probe, 4096);
  if (!populates) GTEST_SKIP() << "this kernel cannot fill pages in ahead";

  ReserveHeap(size_t{24} << 20);
  // Many small strings and one large array, as a list of files is made of.
  const long before = MinorFaults();
  char* small[2000];
  for (char*& p : small) p = static_cast<char*>(std::malloc(2000));
  char* large = static_cast<char*>(std::malloc(size_t{8} << 20));
  for (char* p : small) std::memset(p, 1, 2000);
  std::memset(large, 1, size_t{8} << 20);
  const long faults = MinorFaults() - before;
  std::free(large);
  for (char* p : small) std::free(p);
  // 12 MB touched: about 3,000 pages, each a fault without the reserve.
  EXPECT_LT(faults, 100);
}

TEST(HeapReserveTest, GuessGrowsWithTheFoldersAndIgnoresFiles) {
  test::TempFolder small, big;
  for (int i = 0; i < 2000; ++i) big.Write("file number " + std::to_string(i) + ".dat", "");
  const size_t forSmall = HeapForFolders({small.path()});
  const size_t forBig = HeapForFolders({big.path()});
  EXPECT_GT(forBig, forSmall);
  EXPECT_GE(forBig, size_t{2000} * 200);  // a few hundred bytes an item at least
  EXPECT_EQ(HeapForFolders({big.path() + "file number 1.dat", big.path() + "missing"}), 0u);
  EXPECT_EQ(HeapForFolders({small.path(), big.path()}), forSmall + forBig);
}

}  // namespace
}  // namespace velkaro
