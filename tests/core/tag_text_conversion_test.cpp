// "转换标签编码" over the list: each row's plan in its "新文件名" cell, then
// each row's outcome in its "MP3标签状态" cell, as tags from names does.
#include "core/tag_text_conversion.h"

#include <gtest/gtest.h>

#include "platform/codepage.h"
#include "support/list_of.h"
#include "support/temp_folder.h"
#include "tags/file_tags.h"
#include "tags/id3_fixtures.h"

namespace velkaro {
namespace {

using namespace test;

const std::string kBig5Artist = "\xA9\x50\xAA\x4E\xAD\xDB";  // 周杰倫
const std::string kBig5Title = "\xB4\xB8\xA4\xD1";           // 晴天

// PreviewTagConversion puts each row's plan in its new-name cell and returns the plans.
// ConvertTagTexts then carries those plans out over the same list and counts the outcomes.
TEST(TagTextConversion, TheListShowsPlansThenOutcomesPerRow) {
  TempFolder folder;
  // The Big5 bytes are stored as Latin-1 text in both the ID3v2 frames and the ID3v1 block, and
  // CodePage::Auto has to recognise them.
  folder.Write("big5.mp3", Tag(3, Frame23("TIT2", Latin1(kBig5Title)) + Frame23("TPE1", Latin1(kBig5Artist))) +
                               Audio(300) + V1Block(kBig5Title, kBig5Artist, "", "", "", 0, 0, 255));
  folder.Write("plain.mp3", Tag(3, Frame23("TIT2", Latin1("Plain"))) + Audio(300));
  folder.Write("cover.jpg", "x");
  const std::string plainBefore = folder.Read("plain.mp3");
  RenameList list;
  // gone.mp3 does not exist. Preview only marks it skipped, but conversion counts it as a failure.
  // That gives converted 1, failed 1, and skipped 2 for plain.mp3 and cover.jpg.
  list.Append({FileAt(folder.path(), "big5.mp3"), FileAt(folder.path(), "plain.mp3"), FileAt(folder.path(), "gone.mp3"),
               FileAt(folder.path(), "cover.jpg")});
  list.SetTrouble(0, NameTrouble::EmptyName);  // left by an earlier preview of names

  const std::vector<TagConversion> plans = PreviewTagConversion(list, CodePage::Auto);
  EXPECT_EQ(list.newNameCell(0), Gb("歌曲名=晴天; 艺术家=周杰倫"));
  EXPECT_EQ(list.newNameCell(1), Gb("无需转换"));
  EXPECT_EQ(list.newNameCell(2).rfind(Gb("跳过："), 0), 0u);
  EXPECT_EQ(list.newNameCell(3), Gb("跳过：非MP3文件"));
  // Previewing clears the name trouble an earlier step left on the row.
  EXPECT_EQ(list.item(0).trouble, NameTrouble::None);

  const TagConversionTotals totals = ConvertTagTexts(list, plans);
  EXPECT_EQ(totals.converted, 1);
  EXPECT_EQ(totals.failed, 1);
  EXPECT_EQ(totals.skipped, 2);
  EXPECT_TRUE(totals.warnings.empty());
  EXPECT_EQ(list.item(0).mp3, Mp3Status::TagsConverted);
  EXPECT_EQ(list.item(1).mp3, Mp3Status::NothingToConvert);
  EXPECT_EQ(list.item(2).mp3, Mp3Status::TagsWriteFailed);
  EXPECT_EQ(list.item(3).mp3, Mp3Status::NotMp3);
  // Both the ID3v2 text and the ID3v1 text are rewritten.
  const FileTags converted = ReadFileTags(DiskPath(folder / "big5.mp3"));
  EXPECT_EQ(converted.id3v2.artist, Gb("周杰倫"));
  EXPECT_EQ(converted.id3v1.title, Gb("晴天"));
  EXPECT_EQ(folder.Read("plain.mp3"), plainBefore);
}

TEST(TagTextConversion, ACodePageThatCannotReadTheTextConvertsNothing) {
  TempFolder folder;
  folder.Write("big5.mp3", Tag(3, Frame23("TPE1", Latin1(kBig5Artist))) + Audio(300));
  const std::string before = folder.Read("big5.mp3");
  RenameList list;
  list.Append({FileAt(folder.path(), "big5.mp3")});
  // GBK is forced, so the Big5 bytes cannot be read. The plan marks the text unreadable, the
  // conversion counts the row as skipped, and the file stays byte for byte as it was.
  const std::vector<TagConversion> plans = PreviewTagConversion(list, CodePage::Gbk);
  EXPECT_NE(list.newNameCell(0).find(Gb("（无法读取）")), std::string::npos);
  const TagConversionTotals totals = ConvertTagTexts(list, plans);
  EXPECT_EQ(totals.skipped, 1);
  EXPECT_EQ(list.item(0).mp3, Mp3Status::TextUnreadable);
  EXPECT_EQ(folder.Read("big5.mp3"), before);
}

}  // namespace
}  // namespace velkaro
