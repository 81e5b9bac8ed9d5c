// "写入拼音排序": the sort text of a field, and the plan of a file's sort
// frames (which frames change, which stay, which files are left alone).
#include <gtest/gtest.h>

#include "core/pinyin_sort_tags.h"
#include "tags/pinyin_sort_text.h"
#include "platform/codepage.h"
#include "support/temp_folder.h"
#include "tags/id3_fixtures.h"

namespace velkaro {
namespace {

using namespace test;

TEST(PinyinSortText, SyllablesCapitalisedAndApartOtherCharactersKept) {
  const std::pair<const char*, const char*> cases[] = {
      {"周杰伦", "Zhou Jie Lun"},
      {"重庆森林", "Chong Qing Sen Lin"},        // each word by its own reading
      {"银行", "Yin Hang"},
      {"周杰伦Jay", "Zhou Jie Lun Jay"},         // a letter beside the pinyin is kept apart
      {"2004年演唱会", "2004 Nian Yan Chang Hui"},
      {"晴天 (Live)", "Qing Tian (Live)"},       // punctuation and spaces as they stand
      {"周杰伦-晴天", "Zhou Jie Lun-Qing Tian"},
      {"《叶惠美》", "《Ye Hui Mei》"},
      {"Jay Chou", ""},                          // Latin text needs no sort text
      {"Beyoncé", ""},
      {"", ""},
  };
  for (const auto& [field, sort] : cases) {
    SCOPED_TRACE(field);
    EXPECT_EQ(PinyinSortText(Gb(field)), Gb(sort));
  }
}

TEST(PinyinSortTags, PlansOnlyTheFramesThatChange) {
  TempFolder folder;
  const std::string tag =
      Tag(3,
          Frame23("TIT2", Utf16("晴天")) + Frame23("TPE1", Latin1("Jay Chou")) + Frame23("TALB", Utf16("叶惠美")) +
              Frame23("TSOP", Latin1("Chou, Jay")) + Frame23("TSOA", Latin1("Ye Hui Mei")),
          32);
  const TagConversion plan = PlanPinyinSortTags(DiskPath(folder.Write("a.mp3", tag + Audio(100))));
  ASSERT_TRUE(plan.opened);
  ASSERT_EQ(plan.texts.size(), 1u);  // TSOA holds its text already; the Latin artist asks for none
  EXPECT_EQ(plan.texts[0].where, "ID3v2 TSOT");
  EXPECT_EQ(plan.texts[0].before, "");
  EXPECT_EQ(plan.texts[0].after, "Qing Tian");
  EXPECT_TRUE(plan.Converts());
  ASSERT_EQ(plan.request.v2Options.setFrames.size(), 1u);
  EXPECT_EQ(plan.request.v2Options.setFrames[0].id, "TSOT");
  EXPECT_EQ(plan.request.id3v1, TagAction::Keep);
}

TEST(PinyinSortTags, FilesWithoutWorkOrWithoutAnId3v2TagAreLeftAlone) {
  TempFolder folder;
  const TagConversion latin =
      PlanPinyinSortTags(DiskPath(folder.Write("l.mp3", Tag(3, Frame23("TPE1", Latin1("Jay Chou")), 8))));
  EXPECT_TRUE(latin.opened);
  EXPECT_FALSE(latin.Converts());
  EXPECT_FALSE(latin.needsId3v2);
  const TagConversion v1Only = PlanPinyinSortTags(
      DiskPath(folder.Write("v1.mp3", Audio(100) + V1Block("Qing Tian", "Jay", "", "2003", "", 0, 1, 13))));
  EXPECT_TRUE(v1Only.opened);
  EXPECT_TRUE(v1Only.needsId3v2);
  EXPECT_FALSE(v1Only.Converts());
  const TagConversion missing = PlanPinyinSortTags(DiskPath(folder.path() + "missing.mp3"));
  EXPECT_FALSE(missing.opened);
  EXPECT_TRUE(missing.error);
}

}  // namespace
}  // namespace velkaro
