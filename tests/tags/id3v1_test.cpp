#include "tags/id3v1.h"

#include <gtest/gtest.h>

#include "id3_fixtures.h"
#include "platform/codepage.h"
#include "support/temp_folder.h"

namespace velkaro {
namespace {

using test::Audio;
using test::TempFolder;
using test::V1Block;

Id3v1Tag Parse(const std::string& block) {
  Id3v1Tag tag;
  EXPECT_TRUE(ParseId3v1(block, tag));
  return tag;
}

TEST(ReadId3v1, FieldsTrimmingAndTrackLayout) {
  // A 30-byte title without terminator is read whole; blanks (also the
  // full-width A1 A1) are trimmed from title, artist and album only.
  std::string title30(30, 'T');
  Id3v1Tag t = Parse(V1Block(title30, "  Artist \xA1\xA1",
                             "\xA1\xA1"
                             "Album",
                             "1999", " note ", 0, 7, 17));
  EXPECT_EQ(t.title, title30);
  EXPECT_EQ(t.artist, "Artist");
  EXPECT_EQ(t.album, "Album");
  EXPECT_EQ(t.year, "1999");
  EXPECT_EQ(t.comment, " note ");
  EXPECT_EQ(t.track, "7");
  EXPECT_EQ(t.genre, "17");

  // Track byte 0 gives no track; a non-zero byte at 125 is the older 30-byte comment.
  EXPECT_EQ(Parse(V1Block("", "", "", "", "c", 0, 0, 255)).track, "");
  EXPECT_EQ(Parse(V1Block("", "", "", "", "c", 0, 0, 255)).genre, "255");
  Id3v1Tag old = Parse(V1Block("", "", "", "", std::string(28, 'c') + "de", -1, -1, 0));
  EXPECT_EQ(old.comment, std::string(28, 'c') + "de");
  EXPECT_EQ(old.track, "");
  EXPECT_EQ(Parse(V1Block("     ", "", "", "", "", 0, 0, 0)).title, "");
}

TEST(ReadId3v1, TextBytesStayGb18030AndLatin1IsRecognised) {
  EXPECT_EQ(Parse(V1Block(Gb("中文歌名"), "", "", "", "", 0, 0, 0)).title, Gb("中文歌名"));
  // A byte that cannot be GB18030 text (a lone 0xE9 at the end) is ISO-8859-1.
  EXPECT_EQ(Parse(V1Block("Caf\xE9", "", "", "", "", 0, 0, 0)).title, Gb("Café"));
}

TEST(ReadId3v1, FilesWithAndWithoutTag) {
  TempFolder dir;
  struct Case {
    std::string content;
    int result;
  } cases[] = {
      {"", 0},
      {std::string(127, 'x'), 0},
      {V1Block("All tag", "", "", "", "", 0, 0, 0), 1},  // exactly 128 bytes
      {Audio(1000) + V1Block("t", "", "", "", "", 0, 0, 0), 1},
      {Audio(1000) + "tag" + std::string(125, ' '), 0},  // upper case only
  };
  for (const Case& c : cases) {
    TagFile file(DiskPath(dir.Write("a.mp3", c.content)), OpenMode::Read);
    Id3v1Tag tag;
    tag.title = "untouched";
    EXPECT_EQ(ReadId3v1(file, tag), c.result);
    EXPECT_EQ(HasId3v1(file), c.result == 1);
    if (c.result == 0) {
      EXPECT_EQ(tag.title, "untouched");
    }
  }
  TagFile missing(DiskPath(dir / "missing.mp3"), OpenMode::Read);
  Id3v1Tag tag;
  EXPECT_EQ(ReadId3v1(missing, tag), 0);
  EXPECT_FALSE(HasId3v1(missing));
}

}  // namespace
}  // namespace velkaro
