/*
 * Tests FilterList, which removes rows from a RenameList by extension or by contained text, either
 * dropping the matches or keeping only them, together with its input checks and their messages,
 * and ContainsText's matching of double-byte text. ByExtension and ByText build the settings,
 * OldNames reads back the names left, and test::AppendNames fills each list.
 */
#include "collect/filter.h"

#include <gtest/gtest.h>

#include "platform/codepage.h"
#include "support/list_of.h"

namespace velkaro {
namespace {

std::vector<std::string> OldNames(const RenameList& list) {
  std::vector<std::string> out;
  for (int r = 0; r < list.count(); ++r) out.emplace_back(list.item(r).diskName.view());
  return out;
}

// operation is used as the cases read it: 0 removes matching rows, 1 keeps only them, -1 means
// none was chosen.
FilterSettings ByExtension(int operation, std::string ext) {
  FilterSettings s;
  s.operation = operation;
  s.mode = FilterMode::Extension;
  s.extension = std::move(ext);
  return s;
}

FilterSettings ByText(int operation, std::string text) {
  FilterSettings s;
  s.operation = operation;
  s.mode = FilterMode::ContainedText;
  s.containedText = std::move(text);
  return s;
}

TEST(FilterList, RemovesOrKeepsByExtensionAndText) {
  // In the case of ".txt" typed with its dot the test expects no name to match, so keeping leaves
  // an empty list.
  struct Case {
    const char* what;
    FilterSettings settings;
    std::vector<std::string> names;
    std::vector<std::string> left;
  } cases[] = {
      {"remove txt",
       ByExtension(0, "txt"),
       {"a.txt", "a.txt.bak", "B.TXT", "readme", "a.tx"},
       {"a.txt.bak", "readme", "a.tx"}},
      {"keep mp3 in any case",
       ByExtension(1, "mp3"),
       {"a.mp3", "b.wav", "C.Mp3", "mp3", "d.mp3.txt"},
       {"a.mp3", "C.Mp3"}},
      {"keep .txt typed with its dot", ByExtension(1, ".txt"), {"a.txt", "b..txt", "c"}, {}},
      {"remove text ABC", ByText(0, "ABC"), {"xabcx.mp3", "ab.c", "ABC.txt"}, {"ab.c"}},
      {"text mp3 matches the extension part", ByText(1, "mp3"), {"a.mp3", "b.MP3", "c.wav", "mp"}, {"a.mp3", "b.MP3"}},
      {"text with a dot", ByText(0, "t.b"), {"at.bc", "atxb", "t.b"}, {"atxb"}},
      {"a legacy name matched as it is shown: 张三 in GBK",
       ByText(1, Gb("张")),
       {"\xD5\xC5\xC8\xFD", "李四"},
       {"\xD5\xC5\xC8\xFD"}},
  };
  // Besides the names left, the removed count must equal the names dropped and the row count must
  // follow the item count.
  for (Case& c : cases) {
    RenameList list;
    test::AppendNames(list, c.names);
    FilterResult result = FilterList(list, c.settings);
    EXPECT_EQ(result.check, FilterCheck::Ok) << c.what;
    EXPECT_EQ(OldNames(list), c.left) << c.what;
    EXPECT_EQ(result.removed, static_cast<int>(c.names.size() - c.left.size())) << c.what;
    EXPECT_EQ(list.rowCount(), list.count()) << c.what;
  }
}

// Items come from two folders and row 2 carries a new name and an MP3 status; after "a.txt" goes,
// that item moves to row 1 and must bring all of it along.
TEST(FilterList, RemainingRowsKeepTheirFolderAndCells) {
  RenameList list;
  test::AppendNames(list, {"a.txt", "b.mp3"}, "/one/");
  test::AppendNames(list, {"c.mp3"}, "/two/");
  list.SetNewName(2, "new.mp3");
  list.SetMp3Status(2, Mp3Status::NoTag);
  // Refreshing row 2's new-name cell fills it before filtering, so the check below shows the cell
  // moving with its item.
  list.RefreshRows(kRefreshNewNames, 2, 2);
  FilterList(list, ByExtension(0, "txt"));
  ASSERT_EQ(list.count(), 2);
  EXPECT_EQ(list.DiskPath(0).bytes(), "/one/b.mp3");
  EXPECT_EQ(list.DiskPath(1).bytes(), "/two/c.mp3");
  EXPECT_EQ(list.newNameCell(1), "new.mp3");
  EXPECT_EQ(list.item(1).mp3, Mp3Status::NoTag);
}

// Each check must leave both names in the list, and its message is compared in the GBK encoding Gb
// produces.
TEST(FilterList, ChecksComeInOrderAndLeaveTheListAlone) {
  struct Case {
    FilterSettings settings;
    FilterCheck check;
    const char* message;
  } cases[] = {
      {ByExtension(-1, ""), FilterCheck::NoOperation, "请选择操作方式！"},
      {ByText(-1, ""), FilterCheck::NoOperation, "请选择操作方式！"},
      {ByExtension(0, ""), FilterCheck::EmptyExtension, "扩展名不能空！"},
      {ByText(1, ""), FilterCheck::EmptyContainedText, "'包含内容'不能空！"},
  };
  for (Case& c : cases) {
    // The field of the mode not chosen gets "x" and the chosen one stays empty, so an empty-field
    // check must look at the chosen mode's field only.
    c.settings.containedText = c.settings.mode == FilterMode::Extension ? "x" : "";
    c.settings.extension = c.settings.mode == FilterMode::ContainedText ? "x" : "";
    RenameList list;
    test::AppendNames(list, {"x.x", "y"});
    FilterResult result = FilterList(list, c.settings);
    EXPECT_EQ(result.check, c.check) << c.message;
    EXPECT_EQ(FilterCheckMessage(result.check), Gb(c.message));
    EXPECT_EQ(list.count(), 2) << c.message;
  }
  EXPECT_EQ(FilterMessageTitle(), Gb("过滤设置"));
}

TEST(ContainsText, LatinLettersFoldAndWholeCharactersMatch) {
  // "\x81\x41" and "\x81\x61" are two different double-byte characters whose
  // trail bytes happen to be "A" and "a".
  struct Case {
    std::string name;
    std::string text;
    bool found;
  } cases[] = {
      {"xAbCx", "abc", true},
      {"abc", "abcd", false},
      {Gb("歌曲.mp3"), Gb("曲"), true},
      {Gb("歌曲.mp3"), Gb("曲.MP3"), true},
      {"\x81\x41.txt", "A", false},  // never from the trail byte of a character
      {"\x81\x41.txt", "a.TXT", false},
      {"\x81\x61.txt", "\x81\x41", false},  // trail bytes are not case-folded
      {"\x81\x41"
       "A.txt",
       "a", true},
      {"\x81\x30\x81\x30"
       "x",
       "\x81\x30"
       "x",
       false},  // a four-byte character stays whole
  };
  for (const Case& c : cases) EXPECT_EQ(ContainsText(c.name, c.text), c.found) << c.name << " / " << c.text;
}

}  // namespace
}  // namespace velkaro
