// Tag saves against a full disk (a small tmpfs) and a folder that forbids
// new files (chattr +i): a save that cannot be done reports so and leaves the
// file as it was; one that needs no new space still succeeds.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "../tags/id3_fixtures.h"
#include "support/temp_folder.h"
#include "tags/file_error_text.h"
#include "tags/id3v1.h"
#include "tags/id3v2_reader.h"
#include "tags/id3v2_writer.h"
#include "tags/tag_file.h"

namespace velkaro {
namespace {

using namespace test;

// A tmpfs of a few megabytes mounted on a fresh folder, unmounted afterwards.
class SmallDisk {
 public:
  explicit SmallDisk(const std::string& where) : path_(where) {
    std::filesystem::create_directory(path_);
    mounted_ = ::mount("tmpfs", path_.c_str(), "tmpfs", 0, "size=4m") == 0;
    if (!mounted_) error_ = std::strerror(errno);
  }
  ~SmallDisk() {
    if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
  }
  bool Mounted() const { return mounted_; }
  const std::string& Error() const { return error_; }

  // Writes a filler file until the disk refuses more.
  void Fill() {
    std::FILE* f = std::fopen((path_ + "/filler").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::string block(4096, 'x');
    while (std::fwrite(block.data(), 1, block.size(), f) == block.size() && std::fflush(f) == 0) {
    }
    std::fclose(f);
  }

 private:
  std::string path_;
  bool mounted_ = false;
  std::string error_;
};

std::string Write(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A tag of exactly `size` bytes with a title frame and padding.
std::string TagOfSize(size_t size) {
  std::string frames = Frame23("TIT2", Latin1("old"));
  return Tag(3, frames, size - 10 - frames.size());
}

Id3v2Tag Titled(const std::string& title) {
  Id3v2Tag t;
  t.title = title;
  return t;
}

TEST(TagSaveFullDisk, SavesThatNeedSpaceFailCleanlyInPlaceSavesStillWork) {
  TempFolder dir;
  SmallDisk disk(dir / "disk");
  if (!disk.Mounted())
    GTEST_SKIP() << "cannot mount a small tmpfs here (" << disk.Error() << "): full-disk case not run";
  const std::string folder = dir / "disk";
  // Whole pages, so that even a 128-byte ID3v1 block needs a new one.
  const std::string small = TagOfSize(4096) + Audio(1u << 20);
  const std::string roomy = TagOfSize(8192) + Audio(1u << 20);
  std::string smallPath = Write(folder + "/small.mp3", small);
  std::string roomyPath = Write(folder + "/roomy.mp3", roomy);
  disk.Fill();

  Id3v2Tag big = Titled(std::string(6000, 'T'));  // does not fit in 4096 bytes
  {
    TagFile file(DiskPath(smallPath), OpenMode::ReadWrite);
    const std::error_code error = WriteId3v2(file, big);
    EXPECT_NE(error, std::error_code());
    EXPECT_EQ(FileErrorText(error), "disk full");  // the cause is told, not only the failure
    EXPECT_NE(RemoveId3v2(file), std::error_code());                     // a removal writes a new file too
    EXPECT_NE(WriteId3v1(file, "t", "", "", "", "", "", 0), std::error_code());
  }
  EXPECT_TRUE(Read(smallPath) == small) << "a failed save changed the file";
  {
    TagFile file(DiskPath(roomyPath), OpenMode::ReadWrite);
    EXPECT_EQ(WriteId3v2(file, Titled("fits in the old space")), std::error_code());
  }
  Id3v2Tag back;
  TagFile reread(DiskPath(roomyPath), OpenMode::Read);
  ASSERT_TRUE(ReadId3v2(reread, back));
  EXPECT_EQ(back.title, "fits in the old space");
  EXPECT_EQ(Read(roomyPath).size(), roomy.size());
  EXPECT_EQ(Names(folder), (std::vector<std::string>{"filler", "roomy.mp3", "small.mp3"}));
}

// Each growing save frees the old file, and the next one needs that space: a
// run of saves on a nearly full disk (tags from names over a folder, say) must
// not fail because the old file was still being freed.
TEST(TagSaveFullDisk, GrowingSavesInARowFindTheSpaceTheOldFileLeft) {
  TempFolder dir;
  SmallDisk disk(dir / "disk");
  if (!disk.Mounted())
    GTEST_SKIP() << "cannot mount a small tmpfs here (" << disk.Error() << "): full-disk case not run";
  const std::string folder = dir / "disk";
  const std::string song = TagOfSize(4096) + Audio(1200u << 10);
  std::vector<std::string> paths = {Write(folder + "/a.mp3", song), Write(folder + "/b.mp3", song)};
  disk.Fill();
  // Room for one new copy and a little more, not for two.
  const auto filler = std::filesystem::path(folder) / "filler";
  std::filesystem::resize_file(filler, std::filesystem::file_size(filler) - song.size() - (64u << 10));

  for (int save = 0; save < 12; ++save) {
    TagFile file(DiskPath(paths[save % 2]), OpenMode::ReadWrite);
    const std::error_code error = WriteId3v2(file, Titled(std::string(4200 + save * 300, 'T')));
    ASSERT_EQ(error, std::error_code()) << "save " << save << ": " << FileErrorText(error);
  }
  Id3v2Tag back;
  TagFile reread(DiskPath(paths[1]), OpenMode::Read);
  ASSERT_TRUE(ReadId3v2(reread, back));
  EXPECT_EQ(back.title, std::string(4200 + 11 * 300, 'T'));
  EXPECT_EQ(Names(folder), (std::vector<std::string>{"a.mp3", "b.mp3", "filler"}));
}

TEST(TagSaveLockedFolder, SaveBesideFailsInPlaceWorks) {
  if (::geteuid() != 0) GTEST_SKIP() << "chattr +i needs root: locked-folder case not run";
  TempFolder dir;
  const std::string folder = dir / "locked";
  std::filesystem::create_directory(folder);
  const std::string small = TagOfSize(200) + Audio(50000);
  const std::string roomy = TagOfSize(4000) + Audio(50000);
  std::string smallPath = Write(folder + "/small.mp3", small);
  std::string roomyPath = Write(folder + "/roomy.mp3", roomy);
  if (std::system(("chattr +i '" + folder + "' 2>/dev/null").c_str()) != 0)
    GTEST_SKIP() << "chattr +i is not supported on " << folder << ": locked-folder case not run";
  bool smallSaved, roomySaved, removed;
  {
    TagFile file(DiskPath(smallPath), OpenMode::ReadWrite);
    smallSaved = !WriteId3v2(file, Titled(std::string(500, 'T')));
    removed = !RemoveId3v2(file);
  }
  {
    TagFile file(DiskPath(roomyPath), OpenMode::ReadWrite);
    roomySaved = !WriteId3v2(file, Titled("in place"));
  }
  std::vector<std::string> names = Names(folder);
  EXPECT_EQ(std::system(("chattr -i '" + folder + "'").c_str()), 0);
  EXPECT_FALSE(smallSaved);
  EXPECT_FALSE(removed);
  EXPECT_TRUE(Read(smallPath) == small);
  EXPECT_TRUE(roomySaved);
  EXPECT_EQ(Read(roomyPath).size(), roomy.size());
  EXPECT_EQ(names, (std::vector<std::string>{"roomy.mp3", "small.mp3"}));
}

}  // namespace
}  // namespace velkaro
