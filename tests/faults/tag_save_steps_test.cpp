// Every tag save and removal, with each step of its file work failing in
// turn (open, read, write, truncate, flush, rename, remove): the file is the
// old one byte for byte unless the save reports success, and then it is the
// new one. Old tags of each version, files with both tags, a picture to keep,
// and audio long enough to be copied in several pieces.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "../tags/id3_fixtures.h"
#include "support/faulty_file_layer.h"
#include "support/temp_folder.h"
#include "tags/id3v1.h"
#include "tags/id3v2_writer.h"
#include "tags/tag_file.h"

namespace velkaro {
namespace {

using namespace test;

std::string V1Block(const std::string& title) { return BuildId3v1Block(title, "artist", "", "1999", "", "3", 17); }

Id3v2Tag NewFields() {
  Id3v2Tag t;
  t.title = "\xD0\xC2\xB1\xEA\xCC\xE2";  // GB18030 text: written as UTF-16
  t.artist = "Someone";
  return t;
}

// Names of whatever is in the folder besides the song.
std::vector<std::string> Others(const TempFolder& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    if (e.path().filename() != "song.mp3") names.push_back(e.path().filename().string());
  return names;
}

struct Case {
  const char* what;
  std::string original;
  std::function<std::error_code(TagFile&)> save;
};

TEST(TagSaveSteps, EveryFailingStepLeavesTheOldFileOrReportsTheNewOne) {
  const std::string audio = Audio(4000);
  // Over two copy pieces of audio, so a failure can land between them.
  const std::string longAudio = Audio((2u << 20) + 12345);
  const std::string picture = Frame23("APIC", std::string("\0image/jpeg\0\3\0", 14) + Audio(30 * 1024));
  auto writeV2 = [](TagFile& f) { return WriteId3v2(f, NewFields()); };
  auto removeV2 = [](TagFile& f) { return RemoveId3v2(f); };
  auto writeV1 = [](TagFile& f) { return WriteId3v1(f, "new", "x", "y", "2001", "c", "9", 12); };
  auto removeV1 = [](TagFile& f) { return RemoveId3v1(f); };

  const Case cases[] = {
      {"v2 write, ID3v2.2 tag with room", Tag(2, Frame22("TT2", Latin1("old")), 3000) + audio, writeV2},
      {"v2 write, ID3v2.2 tag without room", Tag(2, Frame22("TT2", Latin1("old"))) + audio, writeV2},
      {"v2 write, ID3v2.3 tag with room and picture", Tag(3, Frame23("TIT2", Latin1("old")) + picture, 4000) + audio,
       writeV2},
      {"v2 write, ID3v2.3 tag without room, picture, long audio",
       Tag(3, Frame23("TIT2", Latin1("old")) + picture) + longAudio, writeV2},
      {"v2 write, ID3v2.4 tag with room", Tag(4, Frame24("TIT2", Utf8Field("old")), 3000) + audio, writeV2},
      {"v2 write, ID3v2.4 tag without room, v1 at the end",
       Tag(4, Frame24("TIT2", Utf8Field("old"))) + audio + V1Block("old"), writeV2},
      {"v2 write, no tag, long audio and v1", longAudio + V1Block("old"), writeV2},
      {"v2 remove, ID3v2.4 tag, v1 at the end", Tag(4, Frame24("TIT2", Utf8Field("old")), 100) + audio + V1Block("old"),
       removeV2},
      {"v2 remove, picture, long audio", Tag(3, picture, 10) + longAudio, removeV2},
      {"v1 overwrite, v2 in front", Tag(3, Frame23("TIT2", Latin1("old")), 50) + audio + V1Block("old"), writeV1},
      {"v1 append, v2 in front", Tag(3, Frame23("TIT2", Latin1("old")), 50) + audio, writeV1},
      {"v1 remove, v2 in front", Tag(3, Frame23("TIT2", Latin1("old")), 50) + audio + V1Block("old"), removeV1},
  };
  for (const Case& c : cases) {
    TempFolder dir;
    std::string expected;
    {
      TagFile file(DiskPath(dir.Write("song.mp3", c.original)), OpenMode::ReadWrite);
      ASSERT_EQ(c.save(file), std::error_code()) << c.what;
      expected = dir.Read("song.mp3");
      ASSERT_NE(expected, c.original) << c.what;
    }
    int failures = 0;
    for (int k = 1;; ++k) {
      ASSERT_LT(k, 200) << c.what;
      std::string path = dir.Write("song.mp3", c.original);
      FaultyFileLayer layer(k);
      std::error_code error;
      {
        TagFile file(DiskPath(path), OpenMode::ReadWrite, layer);
        error = c.save(file);
      }
      const bool ok = !error;
      std::string now = dir.Read("song.mp3");
      if (!layer.Failed()) {
        EXPECT_TRUE(ok) << c.what;
        EXPECT_TRUE(now == expected) << c.what << ": the save without faults differs";
        break;
      }
      ++failures;
      if (ok)
        EXPECT_TRUE(now == expected) << c.what << ", step " << k << ": reported saved, file is not the new one";
      else
        EXPECT_TRUE(now == c.original) << c.what << ", step " << k << ": reported failed, file changed";
      // The cause told is the failed step's, not that of a clean-up after it.
      if (!ok) {
        EXPECT_EQ(error, FaultyFileLayer::InjectedError()) << c.what << ", step " << k;
      }
      EXPECT_EQ(Others(dir), std::vector<std::string>{}) << c.what << ", step " << k;
    }
    EXPECT_GT(failures, 1) << c.what;
  }
}

}  // namespace
}  // namespace velkaro
