/*
 * Checks the 128-byte ID3v1 block builder and the file writer by reading what they produce back
 * through the parser. BuildId3v1Block's bytes are checked for where the track and comment sit, how
 * texts are cut to their fixed widths, and which track numbers fit in one byte. WriteId3v1 and
 * RemoveId3v1 run on files in a temporary folder: a write appends or replaces the block and a
 * removal truncates it. With injected I/O failures, the file must be left either as it was or as
 * fully written.
 */
#include <gtest/gtest.h>

#include "id3_fixtures.h"
#include "platform/codepage.h"
#include "support/faulty_file_layer.h"
#include "support/temp_folder.h"
#include "tags/id3v1.h"
#include "tags/tag_update.h"

namespace velkaro {
namespace {

using test::Audio;
using test::TempFolder;

Id3v1Tag RoundTrip(const std::string& block) {
  Id3v1Tag tag;
  EXPECT_TRUE(ParseId3v1(block, tag));
  return tag;
}

TEST(BuildId3v1Block, LayoutAndTrackNumber) {
  std::string b = BuildId3v1Block("Title", "Artist", "Album", "1999", "Note", "7", 17);
  ASSERT_EQ(b.size(), 128u);
  EXPECT_EQ(b.substr(0, 8), std::string("TAGTitle"));
  // Byte 125 at zero followed by a non-zero byte 126 is the layout that holds a track number; here
  // byte 126 carries 7.
  EXPECT_EQ(b[125], '\0');
  EXPECT_EQ(b[126], '\7');
  EXPECT_EQ(static_cast<unsigned char>(b[127]), 17);
  EXPECT_EQ(RoundTrip(b), (Id3v1Tag{"Title", "Artist", "Album", "7", "1999", "17", "Note"}));
  // Empty track box: byte 0 and no track; no genre is 255.
  EXPECT_EQ(RoundTrip(BuildId3v1Block("", "", "", "", "", "", -1)).track, "");
  EXPECT_EQ(RoundTrip(BuildId3v1Block("", "", "", "", "", "", -1)).genre, "255");
  // Full-width digits count as the track box reads them.
  EXPECT_EQ(RoundTrip(BuildId3v1Block("", "", "", "", "", Gb("１２"), 0)).track, "12");
}

// The track byte holds 0 to 255: a larger number is no other track (1000 used
// to become 232, 300 44), it leaves the track empty, and the write warns.
TEST(BuildId3v1Block, ATrackBeyondTheByteIsLeftEmptyNotWrapped) {
  // Each case gives the track text, what a reader then finds, and whether FitsId3v1Track accepts
  // it; only the number before a slash is checked, so 12/300 keeps 12.
  struct Case {
    const char* track;
    const char* read;
    bool fits;
  } cases[] = {
      {"255", "255", true}, {"256", "", false}, {"300", "", false}, {"1000", "", false},
      {"1000/1200", "", false}, {"-1", "", false}, {"12/300", "12", true}, {"", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.track);
    const Id3v1Tag t = RoundTrip(BuildId3v1Block("", "", "", "", "c", c.track, 0));
    EXPECT_EQ(t.track, c.read);
    EXPECT_EQ(t.comment, "c");
    EXPECT_EQ(FitsId3v1Track(c.track), c.fits);
    Id3v1Texts texts;
    texts.track = c.track;
    const std::string warning = Id3v1WriteWarning(texts);
    // The warning must name the track text exactly when it does not fit; a fitting case, including
    // the empty track whose find always succeeds, needs an empty warning.
    EXPECT_EQ(warning.find(c.track) != std::string::npos && !warning.empty(), !c.fits) << warning;
  }
}

TEST(BuildId3v1Block, CommentAndTrackNeverOverwriteEachOther) {
  // With a track, the comment gets 28 bytes because bytes 125 and 126 belong to the track; without
  // one it may use all 30, and a 40-byte comment is cut to 30.
  struct Case {
    std::string comment, track;
    std::string readComment, readTrack;
  } cases[] = {
      {std::string(28, 'c'), "5", std::string(28, 'c'), "5"},
      {std::string(30, 'c'), "5", std::string(28, 'c'), "5"},  // track wins, comment cut to 28
      {std::string(29, 'c'), "", std::string(29, 'c'), ""},    // older 30-byte layout
      {std::string(30, 'c'), "", std::string(30, 'c'), ""},
      {std::string(40, 'c'), "", std::string(30, 'c'), ""},
  };
  for (const Case& c : cases) {
    Id3v1Tag t = RoundTrip(BuildId3v1Block("", "", "", "", c.comment, c.track, 0));
    EXPECT_EQ(t.comment, c.readComment) << c.comment.size() << " " << c.track;
    EXPECT_EQ(t.track, c.readTrack);
  }
}

TEST(BuildId3v1Block, LongTextsAreCutAtACharacterBoundary) {
  // 15 two-byte characters and one more byte: the cut falls before the character that would straddle.
  std::string title = "a" + Gb("一二三四五六七八九十一二三四五");
  // The title is 1 + 15 × 2 = 31 bytes against 30. The fifteenth character would take bytes 30 and
  // 31, so it is dropped and 29 bytes remain. The 31-byte artist and the five-digit year are cut
  // by plain length to 30 and 4 bytes.
  Id3v1Tag t = RoundTrip(BuildId3v1Block(title, std::string(31, 'x'), "", "20001", "", "", 0));
  EXPECT_EQ(t.title, "a" + Gb("一二三四五六七八九十一二三四"));
  EXPECT_EQ(t.artist, std::string(30, 'x'));
  EXPECT_EQ(t.year, "2000");
  EXPECT_TRUE(IsValidGb18030(t.title));
}

TEST(WriteId3v1, AppendsOverwritesAndRemoves) {
  TempFolder dir;
  std::string audio = Audio(3000);
  std::string path = dir.Write("a.mp3", audio);
  {
    TagFile file(DiskPath(path), OpenMode::ReadWrite);
    EXPECT_EQ(WriteId3v1(file, "One", "", "", "", "", "", 1), std::error_code());
  }
  EXPECT_EQ(dir.Read("a.mp3").size(), audio.size() + 128);
  {
    TagFile file(DiskPath(path), OpenMode::ReadWrite);
    // The second write finds the block just added and replaces it rather than appending another,
    // so the size stays at audio plus 128.
    EXPECT_EQ(WriteId3v1(file, "Two", "", "", "", "", "2", 2), std::error_code());
    Id3v1Tag t;
    EXPECT_EQ(ReadId3v1(file, t), 1);
    EXPECT_EQ(t.title, "Two");
  }
  std::string written = dir.Read("a.mp3");
  EXPECT_EQ(written.size(), audio.size() + 128);
  EXPECT_EQ(written.substr(0, audio.size()), audio);
  {
    TagFile file(DiskPath(path), OpenMode::ReadWrite);
    EXPECT_EQ(RemoveId3v1(file), std::error_code());
    EXPECT_EQ(RemoveId3v1(file), std::error_code());  // nothing left to remove
  }
  EXPECT_EQ(dir.Read("a.mp3"), audio);
  // A file that is all tag becomes empty.
  std::string all = dir.Write("b.mp3", BuildId3v1Block("x", "", "", "", "", "", 0));
  TagFile file(DiskPath(all), OpenMode::ReadWrite);
  EXPECT_EQ(RemoveId3v1(file), std::error_code());
  EXPECT_EQ(dir.Read("b.mp3"), "");
}

TEST(WriteId3v1, FailuresLeaveTheFileAsItWas) {
  TempFolder dir;
  std::string path = dir.Write("a.mp3", Audio(500));
  TagFile readOnly(DiskPath(path), OpenMode::Read);
  EXPECT_EQ(WriteId3v1(readOnly, "t", "", "", "", "", "", 0), std::errc::bad_file_descriptor);
  TagFile missing(DiskPath(dir / "missing.mp3"), OpenMode::ReadWrite);
  EXPECT_EQ(WriteId3v1(missing, "t", "", "", "", "", "", 0), std::errc::no_such_file_or_directory);
  // cannot know: not reported as done
  EXPECT_EQ(RemoveId3v1(missing), std::errc::no_such_file_or_directory);
  EXPECT_EQ(dir.Read("a.mp3"), Audio(500));

  for (const std::string& original : {Audio(500), Audio(500) + BuildId3v1Block("old", "", "", "", "", "", 0)}) {
    // Each k writes a fresh copy and opens it through a FaultyFileLayer built with k. The loop
    // ends at the first k whose run the layer reports as not failed, and that run must report
    // success.
    for (int k = 1;; ++k) {
      std::string p = dir.Write("f.mp3", original);
      test::FaultyFileLayer layer(k);
      TagFile file(DiskPath(p), OpenMode::ReadWrite, layer);
      std::error_code error = WriteId3v1(file, "new", "", "", "", "", "", 0);
      if (!error) error = RemoveId3v1(file);
      if (!layer.Failed()) {
        EXPECT_EQ(error, std::error_code());
        break;
      }
      // A run the layer did fail must surface exactly the injected error, not some other code or
      // success.
      EXPECT_EQ(error, test::FaultyFileLayer::InjectedError()) << k;
      std::string now = dir.Read("f.mp3");
      // Failing in the write leaves the original; failing in the removal leaves the written tag.
      bool original_kept = now == original;
      bool written_kept = now == Audio(500) + BuildId3v1Block("new", "", "", "", "", "", 0);
      EXPECT_TRUE(original_kept || written_kept) << k;
    }
  }
}

}  // namespace
}  // namespace velkaro
