/*
 * Tests the list-editing helpers that act on a RenameList: status-bar texts, deleting and clearing
 * rows, moving selected rows, sorting by name or folder, finding rows with an MP3 status mark, and
 * working out which list menu items are enabled. Most tests build a list with test::FileAt or
 * test::AppendNames, call one helper, and then read names, folders or disk paths back row by row.
 * Checking the row-by-row pairs shows that each row's cells stay together when items are moved or
 * removed.
 */
#include "collect/list_editing.h"
#include "collect/name_order.h"

#include <gtest/gtest.h>

#include <random>
#include <tuple>

#include "support/gb.h"
#include "support/list_of.h"

namespace velkaro {
namespace {

// The count goes straight in front of the suffix, with no separator and no digit grouping, as the
// 100000 case shows. The preview text depends on automaticPreview, which is off in the defaults.
TEST(StatusBarTexts, CountAndAutomaticPreview) {
  EXPECT_EQ(FileCountText(0), Gb("0个文件"));
  EXPECT_EQ(FileCountText(12), Gb("12个文件"));
  EXPECT_EQ(FileCountText(100000), Gb("100000个文件"));
  AppSettings s = AppSettings::Defaults();
  EXPECT_EQ(AutoPreviewText(s), Gb("自动预览－关"));
  s.automaticPreview = 1;
  EXPECT_EQ(AutoPreviewText(s), Gb("自动预览－开"));
}

TEST(DeleteSelected, KeepsOrderAndFoldersOfTheRest) {
  RenameList list;
  std::vector<FileOnDisk> files;
  // Each file gets its own folder /fN/ and name nN, so a folder left with the wrong name after
  // deletion would show up as a mismatched pair.
  for (int i = 1; i <= 10; ++i) files.push_back(test::FileAt("/f" + std::to_string(i) + "/", "n" + std::to_string(i)));
  list.Append(files);
  // The rows are given out of order, yet exactly those three rows must go and the later rows must
  // not shift while they are removed, which leaves 7 rows.
  DeleteSelected(list, {6, 1, 4});  // the 2nd, 5th and 7th
  ASSERT_EQ(list.count(), 7);
  const int kept[] = {1, 3, 4, 6, 8, 9, 10};
  for (int r = 0; r < 7; ++r) {
    EXPECT_EQ(list.item(r).oldName(), "n" + std::to_string(kept[r]));
    EXPECT_EQ(list.folderOf(r).disk, DiskPath("/f" + std::to_string(kept[r]) + "/"));
  }
  // An empty selection deletes nothing, and ClearList then drops every row.
  DeleteSelected(list, {});
  EXPECT_EQ(list.count(), 7);
  ClearList(list);
  EXPECT_EQ(list.count(), 0);
}

// Joins each row's old name with single spaces, for example "a b c", so a whole order can be
// compared as one string.
std::string Names(const RenameList& list) {
  std::string out;
  for (int r = 0; r < list.count(); ++r) out += std::string(r ? " " : "") + std::string(list.item(r).oldName());
  return out;
}

// Each selected row moves one place, and a contiguous block moves as a unit. A row already at the
// edge it would move past stays put.
TEST(MoveRows, SelectedBlocksMoveOnePlaceEdgesStay) {
  // selected holds row indexes before the move and up picks the direction. order is the expected
  // names afterwards, and now is the rows the selection occupies afterwards, as MoveRows returns
  // them.
  struct Case {
    std::vector<int> selected;
    bool up;
    const char* order;
    std::vector<int> now;
  };
  // Worked case: selecting {0, 3} upward leaves a at row 0 because nothing is above it, while d
  // swaps with c. The result is a b d c e, with the new selection {0, 2}.
  const Case cases[] = {
      {{2}, true, "a c b d e", {1}},
      {{2}, false, "a b d c e", {3}},
      {{1, 2}, true, "b c a d e", {0, 1}},         // a block moves whole
      {{0, 3}, true, "a b d c e", {0, 2}},         // the top row stays, the other moves
      {{0, 1, 4}, false, "c a b d e", {1, 2, 4}},  // the bottom row stays
      {{}, true, "a b c d e", {}},
  };
  for (const Case& c : cases) {
    RenameList list;
    list.Append({test::FileAt("/x/", "a"), test::FileAt("/x/", "b"), test::FileAt("/y/", "c"), test::FileAt("/x/", "d"),
                 test::FileAt("/x/", "e")});
    // Only c gets a new name and a different folder, so the per-row checks below catch any cell
    // that a move leaves behind.
    list.SetNewName(2, "new-c");
    EXPECT_EQ(MoveRows(list, c.selected, c.up), c.now);
    EXPECT_EQ(Names(list), c.order);
    for (int r = 0; r < list.count(); ++r) {
      // Every cell travels with its item.
      EXPECT_EQ(list.folderOf(r).disk, DiskPath(list.item(r).oldName() == "c" ? "/y/" : "/x/"));
      EXPECT_EQ(list.item(r).newName, list.item(r).oldName() == "c" ? "new-c" : "");
    }
  }
}

TEST(SortList, ManyNamesInTheCollatorsOrderEitherWayRowsOfOneNameInTheirOrder) {
  // Enough names that they are keyed as a large folder's are.
  std::vector<FileOnDisk> files;
  // A fixed seed keeps the 600 names the same on every run. With only 400 numbers, two extensions
  // and two folders, many rows share a name, which is what exercises the order of equal names.
  std::mt19937 random(5);
  for (int i = 0; i < 600; ++i) {
    const std::string name = "IMG_" + std::to_string(random() % 400) + (random() % 2 ? ".jpg" : ".JPG");
    // About one name in 50 gets a non-ASCII prefix, so non-ASCII text is keyed as well.
    files.push_back(test::FileAt(random() % 3 ? "/a/" : "/b/", random() % 50 ? name : "照片" + name));
  }
  RenameList list;
  list.Append(files);
  NameCollator collator;
  std::vector<std::tuple<std::string, std::string, int>> expected;  // key, name, row
  for (int r = 0; r < list.count(); ++r)
    expected.emplace_back(collator.KeyOfDiskName(list.item(r).diskName), list.item(r).diskName, r);
  auto rowsOf = [&](const std::vector<std::tuple<std::string, std::string, int>>& sorted) {
    std::vector<std::string> out;
    // Rows are identified by folder plus name, because equal names in different folders must still
    // come out in their original relative order.
    for (const auto& [key, name, row] : sorted) out.push_back(list.folderOf(row).disk.bytes() + name);
    return out;
  };
  auto shown = [&] {
    std::vector<std::string> out;
    for (int r = 0; r < list.count(); ++r) out.push_back(list.DiskPath(r).bytes());
    return out;
  };
  // Sorting the tuples ascending orders them by key, then name, then original row, which is
  // exactly a stable ascending sort by key and name.
  std::sort(expected.begin(), expected.end());
  const std::vector<std::string> up = rowsOf(expected);
  // Descending: names from last to first, rows of one name still in their order.
  std::stable_sort(expected.begin(), expected.end(), [](const auto& x, const auto& y) {
    return std::tie(std::get<0>(x), std::get<1>(x)) > std::tie(std::get<0>(y), std::get<1>(y));
  });
  const std::vector<std::string> down = rowsOf(expected);
  SortList(list, SortKey::OldName, true);
  EXPECT_EQ(shown(), up);
  // The list is rebuilt from files before the descending sort, so its starting order matches the
  // rows recorded in expected.
  list.Clear();
  list.Append(files);
  SortList(list, SortKey::OldName, false);
  EXPECT_EQ(shown(), down);
}

// Chinese names come before Latin ones, accents do not push Éclair past file2, and file2 comes
// before file10. Plain byte order would give none of these.
TEST(SortList, ByNameOrFolderEitherWay) {
  RenameList list;
  list.Append({test::FileAt("/b/", "张三"), test::FileAt("/a/", "file10"), test::FileAt("/b/", "阿明"),
               test::FileAt("/a/", "file2"), test::FileAt("/b/", "Éclair")});
  SortList(list, SortKey::OldName, true);
  EXPECT_EQ(Names(list), Gb("阿明 张三 Éclair file2 file10"));
  SortList(list, SortKey::OldName, false);
  EXPECT_EQ(Names(list), Gb("file10 file2 Éclair 张三 阿明"));
  // Rows of one folder keep their order (here the descending names).
  SortList(list, SortKey::Folder, true);
  EXPECT_EQ(Names(list), Gb("file10 file2 Éclair 张三 阿明"));
  // Descending by folder puts the /b/ rows before the /a/ rows, and each group keeps the
  // descending-name order it already had.
  SortList(list, SortKey::Folder, false);
  EXPECT_EQ(Names(list), Gb("Éclair 张三 阿明 file10 file2"));
}

TEST(SortList, LegacyNamesSortAsTheyAreShown) {
  // 张三 and 李四 in GBK, 阿明 in UTF-8: pinyin order, whatever the bytes.
  RenameList list;
  list.Append(
      {test::FileAt("/a/", "\xD5\xC5\xC8\xFD"), test::FileAt("/a/", "阿明"), test::FileAt("/a/", "\xC0\xEE\xCB\xC4")});
  SortList(list, SortKey::OldName, true);
  std::vector<std::string> disk;
  for (int r = 0; r < list.count(); ++r) disk.push_back(list.item(r).diskName.str());
  // The disk names keep their original bytes: sorting reorders rows without converting legacy
  // names.
  EXPECT_EQ(disk, (std::vector<std::string>{"阿明", "\xC0\xEE\xCB\xC4", "\xD5\xC5\xC8\xFD"}));
}

TEST(UntaggedRows, RowsWithAnMp3Mark) {
  RenameList list;
  test::AppendNames(list, {"a.mp3", "b.jpg", "c.mp3", "d.mp3"});
  list.SetMp3Status(1, Mp3Status::NotMp3);
  list.SetMp3Status(3, Mp3Status::NoTag);
  // The outcomes of writing tags from names are no sign of a missing tag.
  list.SetMp3Status(0, Mp3Status::TagsWritten);
  list.SetMp3Status(2, Mp3Status::NameNotFitting);
  // Of the four statuses set here, only NotMp3 and NoTag count as untagged, which gives rows 1 and
  // 3.
  EXPECT_EQ(UntaggedRows(list), (std::vector<int>{1, 3}));
}

TEST(ListMenuStates, FollowSelectionRowsAndPage) {
  // currentRow is -1 when nothing is selected. page is the open page's index: in these cases 4
  // enables deleteUntagged, while 0 and 1 do not.
  struct Case {
    int currentRow, rows, page;
    ListMenuState expected;
  };
  const Case cases[] = {
      // empty list: only the two always-enabled adding items remain
      {-1, 0, 0, {}},
      // filled, nothing selected, "常规": no delete-selected, tag info, delete-untagged
      {-1, 5, 0, {.preview = true, .filter = true, .clear = true, .selectAll = true}},
      // filled, nothing selected, "MP3标签": delete-untagged as well
      {-1, 5, 4, {.preview = true, .filter = true, .clear = true, .deleteUntagged = true, .selectAll = true}},
      // a row selected
      {2,
       5,
       1,
       {.preview = true, .filter = true, .deleteSelected = true, .clear = true, .tagInfo = true, .selectAll = true}},
  };
  // The streamed inputs name the failing case.
  for (const Case& c : cases)
    EXPECT_EQ(ListMenuStates(c.currentRow, c.rows, c.page), c.expected)
        << c.currentRow << " " << c.rows << " " << c.page;
}

}  // namespace
}  // namespace velkaro
