// A save never drops a byte that lies past the old tag's frames and padding,
// whatever the tag's size field claims: up to the end of the file (or more),
// into the audio, or over an ID3v1 tag.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "id3_fixtures.h"
#include "support/temp_folder.h"
#include "tags/file_error_text.h"
#include "tags/file_tags.h"
#include "tags/byte_numbers.h"
#include "tags/id3v2_frames.h"
#include "tags/id3v1.h"
#include "tags/id3v2_header.h"
#include "tags/id3v2_reader.h"
#include "tags/id3v2_writer.h"
#include "tags/tag_file.h"

namespace velkaro {
namespace {

using namespace test;

// A tag whose size field says body bytes, whatever it holds.
std::string TagClaiming(int major, uint32_t bodyClaim, const std::string& frames, size_t padding, uint8_t flags = 0) {
  return std::string("ID3") + static_cast<char>(major) + '\0' + static_cast<char>(flags) + Syncsafe(bodyClaim) +
         frames + std::string(padding, '\0');
}

struct Case {
  const char* what;
  std::string tag;    // the old tag as it really is (frames and padding)
  std::string after;  // what follows it: audio, maybe an ID3v1 tag
};

std::vector<Case> Cases() {
  const std::string title = Frame23("TIT2", Latin1("Old title"));
  const std::string v1 = V1Block("v1 title", "", "", "", "", 0, 3, 17);
  const uint32_t all = 0x0FFFFFFF;  // size bytes 7F 7F 7F 7F
  return {
      {"claims 256 MB, audio and ID3v1 follow", TagClaiming(3, all, title, 40), Audio(5000) + v1},
      {"claims 256 MB, no padding, audio only", TagClaiming(3, all, title, 0), Audio(5000)},
      {"claims 256 MB, 2.4", TagClaiming(4, all, Frame24("TIT2", Utf8Field("Old")), 10), Audio(3000) + v1},
      {"claims 256 MB, 2.2", TagClaiming(2, all, Frame22("TT2", Latin1("Old")), 10), Audio(3000) + v1},
      {"claims 4000 bytes of a 5000-byte file", TagClaiming(3, 4000, title, 20), Audio(5000)},
      {"claims its padding and the ID3v1 tag", TagClaiming(3, 19 + 30 + 128, title, 30), v1},
      {"unsynchronised, claims too much",
       TagClaiming(3, all, Frame23("TIT2", std::string("\0\xFF\0\xFE", 4) + "x"), 12, 0x80), Audio(2000) + v1},
  };
}

TEST(TagEnd, ExtentStopsAfterFramesAndPadding) {
  for (const Case& c : Cases()) {
    std::string file = c.tag + c.after;
    const bool v1 = c.after.size() >= 128 && c.after.compare(c.after.size() - 128, 3, "TAG") == 0;
    std::string_view head(file.data(), file.size() - (v1 ? 128 : 0));
    const uint64_t claimed = ParseId3v2Header(file)->TotalSize();
    std::optional<uint64_t> end =
        Id3v2TagExtent(head.substr(0, std::min<uint64_t>(claimed, head.size())), claimed <= head.size());
    ASSERT_TRUE(end) << c.what;
    EXPECT_EQ(*end, c.tag.size()) << c.what;
  }
  // An honest tag ends where it says, even when its padding runs into zero bytes of audio.
  std::string honest = Tag(3, Frame23("TIT2", Latin1("x")), 100) + std::string(50, '\0') + Audio(10);
  EXPECT_EQ(Id3v2TagExtent(std::string_view(honest).substr(0, 10 + 11 + 100), true), 10u + 11 + 100);
}

TEST(TagEnd, WriteAndRemoveKeepEverythingPastTheTag) {
  for (const Case& c : Cases()) {
    for (bool remove : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (remove ? ", remove" : ", write"));
      TempFolder dir;
      std::string path = dir.Write("song.mp3", c.tag + c.after);
      {
        TagFile file(DiskPath(path), OpenMode::ReadWrite);
        Id3v2Tag tag;
        tag.title = "New title";
        ASSERT_EQ(remove ? RemoveId3v2(file) : WriteId3v2(file, tag), std::error_code());
      }
      std::string now = dir.Read("song.mp3");
      ASSERT_GE(now.size(), c.after.size());
      EXPECT_EQ(now.substr(now.size() - c.after.size()), c.after);
      if (remove) {
        EXPECT_EQ(now, c.after);
      } else {
        FileTags tags = ReadFileTags(DiskPath(path));
        EXPECT_EQ(tags.id3v2.title, "New title");
        // The new tag's size field is honest: the audio follows right after it.
        EXPECT_EQ(ParseId3v2Header(now)->TotalSize() + c.after.size(), now.size());
      }
    }
  }
}

TEST(TagEnd, ATagWhoseEndCannotBeFoundIsNotSaved) {
  // Version 2.5 cannot be walked; its claim reaches past the file.
  TempFolder dir;
  const std::string original = TagClaiming(5, 0x0FFFFFFF, "", 10) + Audio(500);
  std::string path = dir.Write("song.mp3", original);
  TagFile file(DiskPath(path), OpenMode::ReadWrite);
  EXPECT_EQ(WriteId3v2(file, Id3v2Tag{}), FileErrc::DamagedTagSize);
  EXPECT_EQ(RemoveId3v2(file), FileErrc::DamagedTagSize);
  EXPECT_EQ(dir.Read("song.mp3"), original);
}

// A 2.4 tag in front whose SEEK frame points at a tag appended after the
// audio (the real file's, written by Audacious). The pointer counts from the
// end of the front tag, and a save moves that end and everything after it by
// the same bytes: the SEEK frame, kept as it is, still lands on the appended
// tag, which stays whole, after a save in place and after one that grows.
TEST(TagEnd, ASeekFrameStillLeadsToTheAppendedTagAfterASave) {
  const std::string real = VELKARO_TESTDATA_DIR "/id3/mutagen-audacious-trailing-id32-apev2.mp3";
  if (!std::filesystem::exists(real)) GTEST_SKIP() << "no shared test data at " << real;
  std::ifstream in(real, std::ios::binary);
  const std::string song((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t appendedAt = song.find("ID3");
  ASSERT_NE(appendedAt, std::string::npos);
  const std::string appended = song.substr(appendedAt);

  struct Save {
    const char* what;
    size_t padding;
    uint8_t flags;
    std::string title;
  } saves[] = {
      {"grows", 16, 0, std::string(300, 't')},
      {"in place", 2000, 0, "new"},
      {"grows, the old tag with a footer", 0, 0x10, std::string(300, 't')},
  };
  for (const Save& save : saves) {
    SCOPED_TRACE(save.what);
    const std::string seek = Frame24("SEEK", Be32(static_cast<uint32_t>(appendedAt)));
    const std::string body = Frame24("TIT2", Latin1("old")) + seek + std::string(save.padding, '\0');
    std::string front = std::string("ID3\4\0", 5) + static_cast<char>(save.flags) +
                        Syncsafe(static_cast<uint32_t>(body.size())) + body;
    if (save.flags & 0x10) front += std::string("3DI\4\0", 5) + static_cast<char>(save.flags) + front.substr(6, 4);
    TempFolder dir;
    const std::string path = dir.Write("song.mp3", front + song);
    TagFile file(DiskPath(path), OpenMode::ReadWrite);
    Id3v2Tag tag;
    ASSERT_TRUE(ReadId3v2(file, tag));
    tag.title = save.title;
    ASSERT_EQ(WriteId3v2(file, tag), std::error_code());

    const std::string now = dir.Read("song.mp3");
    const std::optional<Id3v2Header> h = ParseId3v2Header(now);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->TotalSize() > front.size(), save.padding < 2000);
    const size_t seekAt = now.find(seek);
    ASSERT_LT(seekAt, h->TotalSize()) << "the SEEK frame is gone";
    const uint64_t lands = h->TotalSize() + BigEndian32(now, seekAt + 10);
    EXPECT_EQ(now.substr(static_cast<size_t>(lands)), appended);
    EXPECT_EQ(now.substr(static_cast<size_t>(h->TotalSize())), song);
  }
}

}  // namespace
}  // namespace velkaro
