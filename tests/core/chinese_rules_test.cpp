// The rules 简繁转换 and 拼音 over a list: every name converted whole, names
// with nothing to convert left as they are, a run and its undo.
#include <gtest/gtest.h>

#include <map>

#include "core/chinese_rule.h"
#include "core/pinyin_rule.h"
#include "core/rename_run.h"
#include "core/rule_choice.h"
#include "platform/codepage.h"
#include "support/legacy_bytes.h"
#include "support/list_of.h"
#include "support/temp_folder.h"

namespace velkaro {
namespace {

// Reads every row's new name as UTF-8, so the expectations can be written as UTF-8 literals.
std::vector<std::string> Utf8NewNames(const RenameList& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.count(); ++i) out.push_back(*Gb18030ToUtf8(list.item(i).newName));
  return out;
}

// The names mix simplified, traditional and non-Chinese text. The fourth has nothing to convert
// and must come back unchanged.
const std::vector<std::string> kNames = {"周杰伦 - 晴天.mp3", "头发乱了.mp3", "周杰倫 - 稻香.MP3", "Live 2004.flac",
                                         "銀行.txt"};

TEST(ChineseRule, ConvertsEveryNameWhole) {
  struct Case {
    ChineseScript to;
    std::vector<std::string> expected;
  } cases[] = {
      {ChineseScript::Traditional,
       {"周杰倫 - 晴天.mp3", "頭髮亂了.mp3", "周杰倫 - 稻香.MP3", "Live 2004.flac", "銀行.txt"}},
      {ChineseScript::Simplified,
       {"周杰伦 - 晴天.mp3", "头发乱了.mp3", "周杰伦 - 稻香.MP3", "Live 2004.flac", "银行.txt"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ChineseScriptCliName(c.to));
    RenameList list;
    test::AppendNames(list, kNames);
    // No corrections table is given, so only the built-in conversion applies.
    ApplyCurrentRule(list, list.count(), ChineseRuleOptions{c.to, nullptr});
    EXPECT_EQ(Utf8NewNames(list), c.expected);
  }
}

TEST(ChineseRule, TheUsersCorrectionsComeFirst) {
  RenameList list;
  test::AppendNames(list, {"讃美诗.mp3", "妳好.mp3"});
  // The parsed table covers both leading characters, and the expected names show its replacements
  // win.
  auto corrections = std::make_shared<const ChineseCorrections>(ChineseCorrections::Parse("讃 赞\n妳 你 s\n"));
  ApplyChineseRule(list, 2, {ChineseScript::Simplified, corrections});
  EXPECT_EQ(Utf8NewNames(list), (std::vector<std::string>{"赞美诗.mp3", "你好.mp3"}));
}

// Full style capitalises each syllable and puts the separator only between adjacent syllables.
// Initials keeps one capital per character, and spaces, dashes, digits and Latin text pass
// through.
TEST(PinyinRule, EveryStyleOverAList) {
  struct Case {
    PinyinStyle style;
    const char* separator;  // UTF-8, as typed
    std::vector<std::string> expected;
  } cases[] = {
      {PinyinStyle::Full,
       "",
       {"ZhouJieLun - QingTian.mp3", "TouFaLuanLe.mp3", "ZhouJieLun - DaoXiang.MP3", "Live 2004.flac",
        "YinHang.txt"}},
      {PinyinStyle::Initials, "", {"ZJL - QT.mp3", "TFLL.mp3", "ZJL - DX.MP3", "Live 2004.flac", "YH.txt"}},
      {PinyinStyle::Full,
       "·",
       {"Zhou·Jie·Lun - Qing·Tian.mp3", "Tou·Fa·Luan·Le.mp3", "Zhou·Jie·Lun - Dao·Xiang.MP3", "Live 2004.flac",
        "Yin·Hang.txt"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.separator);
    RenameList list;
    test::AppendNames(list, kNames);
    PinyinRuleOptions o;
    o.pinyin = {c.style, Gb(c.separator)};  // the page hands its box's text in GB18030
    // Passing 3 instead of list.count() limits the work to rows 0 to 2.
    ApplyCurrentRule(list, 3, o);
    const std::vector<std::string> got = Utf8NewNames(list);
    EXPECT_EQ(std::vector<std::string>(got.begin(), got.begin() + 3),
              std::vector<std::string>(c.expected.begin(), c.expected.begin() + 3));
    EXPECT_EQ(got[3], "");  // beyond n: not computed
  }
}

TEST(ChineseRule, ARunMovesOnlyNamesThatChangeAndUndoBringsThemBack) {
  test::TempFolder dir;
  std::vector<FileOnDisk> files;
  std::map<std::string, std::string> before;
  // Each file's content is its own name, so FilesBesideJournal pairs the name now on disk with the
  // name it started with.
  for (const char* name : {"头发.mp3", "plain.txt", "周杰倫.mp3"}) {
    dir.Write(name, name);
    files.push_back(test::FileAt(dir.path(), name));
    before[name] = name;
  }
  RenameList list;
  list.Append(files);
  UndoJournal journal;
  const RunResult run = RunRename(list, ChineseRuleOptions{ChineseScript::Taiwan, nullptr}, journal,
                                  {dir / "journal", true});
  // All three count as successes, including the two whose names do not change.
  EXPECT_EQ(run.successes, 3);
  EXPECT_EQ(test::FilesBesideJournal(dir), (std::map<std::string, std::string>{
                                               {"頭髮.mp3", "头发.mp3"}, {"plain.txt", "plain.txt"},
                                               {"周杰倫.mp3", "周杰倫.mp3"}}));
  // Row 1 is journaled as Stays, so undo has nothing to move for it.
  EXPECT_EQ(journal.items[1].fate, ItemFate::Stays);
  // ReverseRun reads the journal and returns every file to its first name.
  EXPECT_EQ(ReverseRun(list, journal).successes, 3);
  EXPECT_EQ(test::FilesBesideJournal(dir), before);
}

}  // namespace
}  // namespace velkaro
