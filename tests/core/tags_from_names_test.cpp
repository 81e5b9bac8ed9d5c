/*
 * Checks how tag fields are read out of a file name by a pattern of #n placeholders and then
 * written into a file's ID3 tags. ReadTagsFromName matches a pattern against a name and returns
 * whether it fits, with one optional value per field; NameFieldsText turns that result into the
 * text a list cell shows. WriteTagsFromName writes a fitting result into the ID3v1 tag, the ID3v2
 * tag or both, keeps the fields the name does not give, and reports Written, Skipped or Failed.
 * Over a RenameList, PreviewTagsFromNames fills each row's cell and returns the fields, which
 * WriteTagsFromNames then writes and totals.
 */
#include "core/tags_from_names.h"

#include <gtest/gtest.h>

#include "platform/codepage.h"
#include "support/list_of.h"
#include "support/temp_folder.h"
#include "tags/file_tags.h"
#include "tags/id3_fixtures.h"

namespace velkaro {
namespace {

using namespace test;

// Fields in reference order as "艺术家=…; …" (UTF-8), or "跳过：" and the reason.
std::string Read(const std::string& pattern, const std::string& name) {
  // Pattern and name go in as GB18030 and the shown text comes back as UTF-8, so the expectations
  // below can be plain literals.
  return *Gb18030ToUtf8(NameFieldsText(ReadTagsFromName(Gb(pattern), Gb(name))));
}

// The cases show #1 as artist, #2 as title, #3 as album, #4 as track, #5 as year and #6 as genre.
// The .mp3 extension is dropped in either letter case. The text lists fields in a fixed order
// rather than the pattern's, so 03 - 周杰伦 - 晴天 shows the track last.
TEST(TagsFromNames, ReadsTheFieldsOfThePattern) {
  struct Case {
    const char* pattern;
    const char* name;
    const char* expected;
  };
  const Case cases[] = {
      {"#4 - #1 - #2", "03 - 周杰伦 - 晴天.mp3", "艺术家=周杰伦; 歌曲名=晴天; 音轨=03"},
      {"#1-#2", "Anais Mitchell-Cosmic American.MP3", "艺术家=Anais Mitchell; 歌曲名=Cosmic American"},
      {"#1 - #3 - #5 - #2", "Abc - Best - 1999 - Song.mp3", "艺术家=Abc; 歌曲名=Song; 专辑=Best; 年代=1999"},
      {"[#6] #2", "[Rock] Song.mp3", "歌曲名=Song; 流派=Rock"},
      {"#4. #2", "7/12. Song.mp3", "歌曲名=Song; 音轨=7/12"},
      // Literal text before and after the fields, matched without regard to case.
      {"CD1_#4_#2 (live)", "cd1_02_歌 (LIVE).mp3", "歌曲名=歌; 音轨=02"},
      // Spaces around a field are not part of it.
      {"#1-#2", "周杰伦 - 晴天.mp3", "艺术家=周杰伦; 歌曲名=晴天"},
      // An earlier field takes as little as the rest allows.
      {"#1 - #2", "A - B - C.mp3", "艺术家=A; 歌曲名=B - C"},
      // A field given twice must read the same both times.
      {"#1 - #2 (#1)", "Abc - Song (Abc).mp3", "艺术家=Abc; 歌曲名=Song"},
      // Characters that mean something to a regular expression are plain text here.
      {"#1 (#2) [*.?]", "a+b (c|d) [*.?].mp3", "艺术家=a+b; 歌曲名=c|d"},
      // Full-width digits and slashes, as a Chinese input method types them, are numbers.
      {"#4 - #5 - #2", "３ - ２００４ - 晴天.mp3", "歌曲名=晴天; 音轨=3; 年代=2004"},
      {"#4. #2", "０７／１２. 晴天.mp3", "歌曲名=晴天; 音轨=07/12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pattern) + " on " + c.name);
    EXPECT_EQ(Read(c.pattern, c.name), c.expected);
  }
}

// On any failure fits is false, no field keeps a value, and the text starts with 跳过： and a reason.
// The reasons shown are a missing or other extension, a non-numeric track or year, a field left
// empty after trimming, and a repeated field that differs. Others are two fields with nothing
// between them (#12 reads as #1 then #2), a pattern with no fields, and an empty pattern.
TEST(TagsFromNames, ANameThatDoesNotFitIsSkippedWithAReasonAndNoField) {
  struct Case {
    const char* pattern;
    const char* name;
    const char* reason;
  };
  const Case cases[] = {
      {"#4 - #1 - #2", "周杰伦 - 晴天.mp3", "文件名与命名规则不符"},
      {"#4 - #1 - #2", "03 - 周杰伦 - 晴天.wav", "非MP3文件"},
      {"#4 - #1 - #2", "03 - 周杰伦 - 晴天", "非MP3文件"},
      {"#4 - #2", "Side A - Song.mp3", "音轨不是数字：Side A"},
      {"#5 #2", "199x Song.mp3", "年代不是数字：199x"},
      {"#1 - #2", "   - Song.mp3", "文件名中的“艺术家”为空"},
      {"#1 - #2 (#1)", "Abc - Song (Xyz).mp3", "文件名与命名规则不符"},
      {"#1#2", "AbcSong.mp3", "命名规则中有两个字段紧挨着"},
      {"#12", "AbcSong.mp3", "命名规则中有两个字段紧挨着"},
      {"live", "live.mp3", "命名规则中没有字段"},
      {"", "a.mp3", "命名规则为空"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pattern) + " on " + c.name);
    const NameTagFields f = ReadTagsFromName(Gb(c.pattern), Gb(c.name));
    EXPECT_FALSE(f.fits);
    for (const auto& field : f.fields) EXPECT_FALSE(field.has_value());
    // rfind from position 0 tests for a prefix, so the reason may be followed by more text.
    EXPECT_EQ(Read(c.pattern, c.name).rfind(std::string("跳过：") + c.reason, 0), 0u) << Read(c.pattern, c.name);
  }
}

class TagWriteTest : public ::testing::Test {
 protected:
  // The file is the given head, then Audio(400), then the given tail; an empty head or tail leaves
  // that tag out. Returns the path that folder.Write gives.
  std::string Mp3(const std::string& name, const std::string& head, const std::string& tail = "") {
    return folder.Write(name, head + Audio(400) + tail);
  }
  TempFolder folder;
};

// The old tags hold an album and, in ID3v1, a year and a genre that the pattern never mentions,
// and all of them must survive. Track 03 stays 03 in ID3v2 but is written as 3 in ID3v1.
TEST_F(TagWriteTest, WritesTheChosenVersionsAndKeepsFieldsTheNameDoesNotGive) {
  const std::string old = Tag(3, Frame23("TALB", Latin1("Best")) + Frame23("TIT2", Latin1("Old")), 64);
  const std::string path = Mp3("x.mp3", old, V1Block("Old", "Someone", "Album1", "1999", "c", 0, 5, 17));
  const NameTagFields f = ReadTagsFromName(Gb("#4 - #1 - #2"), Gb("03 - 周杰伦 - 晴天.mp3"));
  ASSERT_TRUE(f.fits);
  EXPECT_EQ(WriteTagsFromName(DiskPath(path), f, true, true), NameTagOutcome::Written);
  const FileTags t = ReadFileTags(DiskPath(path));
  EXPECT_EQ(t.id3v2.artist, Gb("周杰伦"));
  EXPECT_EQ(t.id3v2.title, Gb("晴天"));
  EXPECT_EQ(t.id3v2.track, "03");
  EXPECT_EQ(t.id3v2.album, "Best");  // not in the pattern: kept
  EXPECT_EQ(t.id3v1.artist, Gb("周杰伦"));
  EXPECT_EQ(t.id3v1.track, "3");
  EXPECT_EQ(t.id3v1.album, "Album1");
  EXPECT_EQ(t.id3v1.year, "1999");
  EXPECT_EQ(t.id3v1.genre, "17");
}

TEST_F(TagWriteTest, OnlyTheChosenVersionIsTouched) {
  struct Case {
    bool v1, v2;
    bool hasV1, hasV2;
  };
  // Each case writes to a fresh untagged file and checks that only the chosen tag versions appear.
  const Case cases[] = {{true, false, true, false}, {false, true, false, true}, {true, true, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.v1) + std::to_string(c.v2));
    const std::string path = Mp3("a.mp3", "");
    const NameTagFields f = ReadTagsFromName(Gb("#1-#2"), Gb("Abc-Song.mp3"));
    EXPECT_EQ(WriteTagsFromName(DiskPath(path), f, c.v1, c.v2), NameTagOutcome::Written);
    const FileTags t = ReadFileTags(DiskPath(path));
    EXPECT_EQ(t.hasId3v1, c.hasV1);
    EXPECT_EQ(t.hasId3v2, c.hasV2);
    // The title is looked up in ID3v1 when that version was chosen, otherwise in ID3v2.
    EXPECT_EQ(c.v1 ? t.id3v1.title : t.id3v2.title, "Song");
  }
}

// Both tags show the same genre, whichever way the name gives it; a genre the
// table lacks leaves the ID3v1 genre as it was.
TEST_F(TagWriteTest, BothTagsGetTheGenreTheNameGives) {
  // Each case gives the genre as written in the name, then the expected ID3v1 and ID3v2 genres. A
  // genre is matched by its text in any letter case, by a bare or bracketed number, or by a number
  // followed by its name. (RX) gives Remix in ID3v2 while ID3v1 keeps 50.
  struct Case {
    const char* genre;
    const char* v1;
    const char* v2;
  } cases[] = {
      {"rock", "17", "Rock"}, {"(13)", "13", "Pop"}, {"13", "13", "Pop"}, {"(13)Pop", "13", "Pop"},
      {"(RX)", "50", "Remix"}, {"Chinese Pop", "50", "Chinese Pop"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.genre);
    // Every case starts from an ID3v1 genre of 50, so a genre the table lacks shows up as that
    // value left in place.
    const std::string path = Mp3("g.mp3", "", V1Block("", "", "", "", "", 0, 0, 50));
    const std::string name = std::string(c.genre) + " - Song.mp3";
    EXPECT_EQ(WriteTagsFromName(DiskPath(path), ReadTagsFromName(Gb("#6 - #2"), Gb(name)), true, true),
              NameTagOutcome::Written);
    const FileTags t = ReadFileTags(DiskPath(path));
    EXPECT_EQ(t.id3v1.genre, c.v1);
    EXPECT_EQ(t.id3v2.genre, c.v2);
  }
}

// Full-width digits in the name are written as ASCII digits to both tags.
TEST_F(TagWriteTest, FullWidthDigitsAreWrittenAsNumbers) {
  const std::string path = Mp3("w.mp3", "");
  EXPECT_EQ(WriteTagsFromName(DiskPath(path), ReadTagsFromName(Gb("#4 - #5 - #2"), Gb("１２ - ２００４ - 晴天.mp3")),
                              true, true),
            NameTagOutcome::Written);
  const FileTags t = ReadFileTags(DiskPath(path));
  EXPECT_EQ(t.id3v2.track, "12");
  EXPECT_EQ(t.id3v2.year, "2004");
  EXPECT_EQ(t.id3v1.track, "12");
  EXPECT_EQ(t.id3v1.year, "2004");
}

// A track beyond the ID3v1 byte goes into ID3v2 whole; ID3v1 leaves it empty,
// with a warning, and takes the other fields.
TEST_F(TagWriteTest, ATrackBeyondTheId3v1ByteIsLeftEmptyThereWithAWarning) {
  const std::string path = Mp3("t.mp3", "", V1Block("Old", "", "", "", "", 0, 5, 255));
  std::string warning;
  // The optional code page and warning pointer follow the version flags. The warning must mention
  // the rejected track, since 1000 does not fit the single byte ID3v1 has for it.
  EXPECT_EQ(WriteTagsFromName(DiskPath(path), ReadTagsFromName(Gb("#4 - #2"), Gb("1000 - Song.mp3")), true, true,
                              CodePage::Auto, &warning),
            NameTagOutcome::Written);
  const FileTags t = ReadFileTags(DiskPath(path));
  EXPECT_EQ(t.id3v2.track, "1000");
  EXPECT_EQ(t.id3v1.track, "");
  EXPECT_EQ(t.id3v1.title, "Song");
  EXPECT_NE(warning.find("1000"), std::string::npos) << warning;
}

TEST_F(TagWriteTest, ANameThatDoesNotFitLeavesTheFileAsItWas) {
  const std::string path = Mp3("b.mp3", "", V1Block("Keep", "", "", "", "", 0, 0, 255));
  const std::string before = folder.Read("b.mp3");
  // The name gives no numeric track, so the write is skipped and the file stays byte for byte the
  // same. A missing file with a fitting name fails instead.
  EXPECT_EQ(WriteTagsFromName(DiskPath(path), ReadTagsFromName(Gb("#4 - #2"), Gb("no track.mp3")), true, true),
            NameTagOutcome::Skipped);
  EXPECT_EQ(folder.Read("b.mp3"), before);
  EXPECT_EQ(WriteTagsFromName(DiskPath(folder / "missing.mp3"), ReadTagsFromName(Gb("#1-#2"), Gb("A-B.mp3")), false, true),
            NameTagOutcome::Failed);
}

TEST_F(TagWriteTest, TheListShowsFieldsThenOutcomesPerRow) {
  Mp3("01 - A - One.mp3", "");
  Mp3("Two.mp3", "");
  folder.Write("cover.jpg", "x");
  RenameList list;
  list.Append({test::FileAt(folder.path(), "01 - A - One.mp3"), test::FileAt(folder.path(), "Two.mp3"),
               test::FileAt(folder.path(), "cover.jpg")});
  list.SetTrouble(0, NameTrouble::EmptyName);  // left by an earlier preview of names
  // Previewing fills each row's cell and clears the name trouble left by an earlier step. The
  // returned fields are passed unchanged to WriteTagsFromNames.
  const std::vector<NameTagFields> fields = PreviewTagsFromNames(list, Gb("#4 - #1 - #2"));
  EXPECT_EQ(list.newNameCell(0), Gb("艺术家=A; 歌曲名=One; 音轨=01"));
  EXPECT_EQ(list.newNameCell(1), Gb("跳过：文件名与命名规则不符"));
  EXPECT_EQ(list.newNameCell(2), Gb("跳过：非MP3文件"));
  EXPECT_EQ(list.item(0).trouble, NameTrouble::None);
  // Only ID3v2 is chosen. The skipped count covers the row that does not fit and the non-MP3 row,
  // and the file that does not fit gets no ID3v2 tag.
  const TagsFromNamesTotals totals = WriteTagsFromNames(list, fields, false, true);
  EXPECT_EQ(totals.written, 1);
  EXPECT_EQ(totals.skipped, 2);
  EXPECT_EQ(totals.failed, 0);
  EXPECT_EQ(list.item(0).mp3, Mp3Status::TagsWritten);
  EXPECT_EQ(list.item(1).mp3, Mp3Status::NameNotFitting);
  EXPECT_EQ(ReadFileTags(DiskPath(folder / "01 - A - One.mp3")).id3v2.title, "One");
  EXPECT_FALSE(ReadFileTags(DiskPath(folder / "Two.mp3")).hasId3v2);
}

TEST_F(TagWriteTest, ALegacyNameGivesTheFieldsTheListShows) {
  // The name on disk is in GBK bytes. The preview has to read it as Chinese text to match the
  // pattern, and the written artist equals the GB18030 form.
  Mp3("\xD6\xDC\xBD\xDC\xC2\xD7-\xC7\xE7\xCC\xEC.mp3", "");  // 周杰伦-晴天.mp3 in GBK
  RenameList list;
  list.Append({test::FileAt(folder.path(), "\xD6\xDC\xBD\xDC\xC2\xD7-\xC7\xE7\xCC\xEC.mp3")});
  const std::vector<NameTagFields> fields = PreviewTagsFromNames(list, Gb("#1-#2"));
  EXPECT_EQ(list.newNameCell(0), Gb("艺术家=周杰伦; 歌曲名=晴天"));
  EXPECT_EQ(WriteTagsFromNames(list, fields, false, true).written, 1);
  EXPECT_EQ(ReadFileTags(DiskPath(list.DiskPath(0))).id3v2.artist, Gb("周杰伦"));
}

}  // namespace
}  // namespace velkaro
