// Copying a span of one file into another (what a growing tag save does with
// the audio): the bytes land where asked, whatever the offsets' alignment, and
// a span the source no longer holds whole is refused.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <random>
#include <string>
#include <vector>

#include "platform/file_layer.h"
#include "platform/unique_fd.h"
#include "support/temp_folder.h"

namespace velkaro {
namespace {

using test::TempFolder;

std::string Noise(size_t n, unsigned seed) {
  std::mt19937 random(seed);
  std::string out(n, '\0');
  for (char& c : out) c = static_cast<char>(random());
  return out;
}

// A file of size bytes where only parts are written: the rest are holes
// (on file systems that keep them) and read as zeros.
struct Part {
  uint64_t offset;
  std::string bytes;
};
std::string MakeFile(const std::string& path, uint64_t size, const std::vector<Part>& parts) {
  UniqueFd fd(::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  EXPECT_TRUE(fd);
  EXPECT_EQ(::ftruncate(fd.get(), static_cast<off_t>(size)), 0);
  std::string content(size, '\0');
  for (const Part& p : parts) {
    EXPECT_EQ(::pwrite(fd.get(), p.bytes.data(), p.bytes.size(), static_cast<off_t>(p.offset)),
              static_cast<ssize_t>(p.bytes.size()));
    content.replace(p.offset, p.bytes.size(), p.bytes);
  }
  return content;
}

struct CopyCase {
  const char* what;
  uint64_t sourceSize;
  std::vector<Part> parts;  // the source's written parts
  uint64_t from, to, n;
};

TEST(FileCopy, SpanLandsWhereAskedAtAnyAlignment) {
  const uint64_t page = 4096;
  const std::string big = Noise((5 << 20) + 17, 1);  // more than two of the copy's pieces, odd length
  const std::vector<CopyCase> cases = {
      {"nothing", 100, {{0, Noise(100, 2)}}, 10, 20, 0},
      {"one byte", 100, {{0, Noise(100, 3)}}, 99, 7, 1},
      {"within a page, both offsets odd", 3000, {{0, Noise(3000, 4)}}, 40, 5013, 2960},
      {"audio ends mid-page", 3 * page + 100, {{0, Noise(3 * page + 100, 5)}}, 40, 5013, 3 * page + 60},
      {"both offsets page-aligned", 4 * page, {{0, Noise(4 * page, 6)}}, page, 2 * page, 3 * page},
      {"offsets a page apart plus one", 4 * page, {{0, Noise(4 * page, 7)}}, 1, page + 2, 4 * page - 1},
      {"several pieces, odd size and offsets", big.size(), {{0, big}}, 4097, 10, big.size() - 4097},
      {"sparse: data, hole, data, hole",
       (8 << 20) + 5000,
       {{0, Noise(10000, 8)}, {(3 << 20) + 123, Noise(5000, 9)}},
       40,
       5013,
       (8 << 20) + 5000 - 40},
  };
  for (bool skipHoles : {false, true}) {
    for (const CopyCase& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (skipHoles ? ", holes skipped" : ""));
      TempFolder dir;
      const std::string source = MakeFile(dir / "source", c.sourceSize, c.parts);
      // The new file's first bytes are written before the copy, as a tag is.
      const std::string head = Noise(c.to, 10);
      auto from = SystemFileLayer().Open(dir / "source", OpenMode::Read);
      auto to = SystemFileLayer().Open(dir / "copy", OpenMode::CreateNew);
      ASSERT_TRUE(from && to);
      ASSERT_EQ((*to)->WriteAt(0, head.data(), head.size()), std::error_code());
      ASSERT_EQ((*to)->CopyFrom(**from, c.from, c.to, c.n, skipHoles), std::error_code());
      ASSERT_EQ((*to)->Truncate(c.to + c.n), std::error_code());
      const std::string copy = dir.Read("copy");
      ASSERT_EQ(copy.size(), c.to + c.n);
      EXPECT_TRUE(copy.compare(0, c.to, head) == 0) << "the bytes before the span changed";
      EXPECT_TRUE(copy.compare(c.to, c.n, source, c.from, c.n) == 0) << "the span differs";
    }
  }
}

TEST(FileCopy, SpanTheSourceNoLongerHoldsIsRefused) {
  // As when the file shrinks between reading its length and copying it: the
  // end may fall within the source's last page or pages beyond it.
  const struct {
    const char* what;
    uint64_t n;
  } cases[] = {{"within the last page", 6000}, {"pages beyond the end", 20000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    MakeFile(dir / "source", 5000, {{0, Noise(5000, 11)}});
    auto from = SystemFileLayer().Open(dir / "source", OpenMode::Read);
    auto to = SystemFileLayer().Open(dir / "copy", OpenMode::CreateNew);
    ASSERT_TRUE(from && to);
    EXPECT_EQ((*to)->CopyFrom(**from, 0, 100, c.n, false), std::errc::io_error);
  }
}

}  // namespace
}  // namespace velkaro
