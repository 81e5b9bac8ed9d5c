/*
 * Tests RenameList, the row model of listed files: each row keeps its folder, the name bytes as on
 * disk, a text form of the name, a new-name cell, a run status and a trouble mark. Recorder
 * implements ListObserver and logs each notification as a short string, so a test can compare the
 * exact sequence of notifications. The tests cover appending files one by one or by folder,
 * removing, reordering and clearing rows, refreshing new-name cells and statuses, copies, and
 * looking a row up by folder index and disk name.
 */
#include "core/rename_list.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/shown_name.h"
#include "platform/codepage.h"
#include "platform/disk_name_text.h"
#include "support/list_of.h"
#include "support/text_types_print.h"

namespace velkaro {
namespace {

using test::AppendNames;

// Logs appends as "begin+first-last" with both rows inclusive, resets as a begin/end pair and
// changes as "changedfirst-last".
struct Recorder : ListObserver {
  std::vector<std::string> events;
  void BeginAppendRows(int f, int l) override {
    events.push_back("begin+" + std::to_string(f) + "-" + std::to_string(l));
  }
  void EndAppendRows() override { events.push_back("end+"); }
  void BeginResetRows() override { events.push_back("begin-reset"); }
  void EndResetRows() override { events.push_back("end-reset"); }
  void RowsChanged(int f, int l) override { events.push_back("changed" + std::to_string(f) + "-" + std::to_string(l)); }
};

// Four files from three folders; /a/ appears twice but is stored once.
TEST(RenameList, AppendKeepsFolderNameAndDiskBytes) {
  RenameList list;
  list.Append({test::FileAt("/a/", "歌.mp3"), test::FileAt("/b/", "x.txt"), test::FileAt("/a/", "\xB8\xE8.mp3"),
               test::FileAt("/c/", "bad\xFF.txt")});
  ASSERT_EQ(list.count(), 4);
  EXPECT_EQ(list.item(0).oldName(), Gb("歌.mp3"));
  EXPECT_EQ(list.item(0).diskName, "歌.mp3");
  EXPECT_EQ(list.folderOf(1).text.bytes(), "/b/");
  EXPECT_EQ(list.DiskPath(2).bytes(), "/a/\xB8\xE8.mp3");
  EXPECT_EQ(ReadableName(list.item(2).oldName()), Gb("歌.mp3"));  // GBK bytes read as GBK
  EXPECT_EQ(DiskNameOfText(Gb18030(list.item(2).oldName())), DiskName("\xB8\xE8.mp3"));
  // The raw bytes are kept for reaching the file even where the text form had to differ.
  EXPECT_EQ(list.DiskPath(3).bytes(), "/c/bad\xFF.txt");  // still reachable
  EXPECT_TRUE(IsValidGb18030(list.item(3).oldName()));    // a text every rule can work on
  EXPECT_EQ(list.folders().size(), 3u);
}

TEST(RenameList, AppendFoldersKeepsEachFileWithItsFolder) {
  RenameList list(Identities::None);  // the folders are not on disk
  // The empty folder gives no row and is not counted among folders(), so four folders give three.
  const std::vector<FolderFiles> folders = {{DiskPath("/a/"), {DiskName("1.mp3"), DiskName("2.mp3")}, {11, 12}},
                                            {DiskPath("/empty/"), {}, {}},
                                            {DiskPath("/b/"), {DiskName("1.mp3")}, {}},
                                            {DiskPath("/c/"), {DiskName("x")}, {31}}};
  Recorder events;
  list.SetObserver(&events);
  EXPECT_EQ(list.AppendFolders(folders), 0);
  // A single append notice covers the rows of all four folders, 0 to 3.
  EXPECT_EQ(events.events.front(), "begin+0-3");  // one append for all
  const char* paths[] = {"/a/1.mp3", "/a/2.mp3", "/b/1.mp3", "/c/x"};
  ASSERT_EQ(list.count(), 4);
  for (int r = 0; r < 4; ++r) EXPECT_EQ(list.DiskPath(r), DiskPath(paths[r]));
  EXPECT_EQ(list.folders().size(), 3u);
}

TEST(RenameList, RefreshClearsAllStatusesWhenRowZeroHasOne) {
  RenameList list;
  AppendNames(list, {"a", "b", "c"});
  list.SetStatus(0, RunStatus::Renamed);
  list.SetStatus(2, RunStatus::RenameFailed);
  list.RefreshRows(kRefreshNewNames, 0, 0);
  for (int r = 0; r < 3; ++r) EXPECT_EQ(list.item(r).status, RunStatus::None);

  // Only row 0 is tested: a status below an empty row 0 stays.
  list.SetStatus(1, RunStatus::Undone);
  list.RefreshRows(kRefreshNewNames, 0, 0);
  EXPECT_EQ(list.item(1).status, RunStatus::Undone);
}

TEST(RenameList, AppendingAfterARunClearsItsMarks) {
  RenameList list;
  AppendNames(list, {"a", "b"});
  list.SetStatus(0, RunStatus::Renamed);
  list.SetStatus(1, RunStatus::Renamed);
  AppendNames(list, {"c"});
  EXPECT_EQ(list.item(0).status, RunStatus::None);
  EXPECT_EQ(list.item(1).status, RunStatus::None);
}

TEST(RenameList, RefreshEmptiesEveryStaleCellEvenPastAnEmptyOne) {
  // As the MP3 page leaves them: names with empty cells between.
  RenameList list;
  AppendNames(list, {"a", "b", "c", "d", "e", "f"});
  // Odd rows stay empty and even rows hold "n"; after row 0 is emptied the first filled cell is
  // row 2, below two empty ones.
  for (int r = 0; r < 6; ++r) list.SetNewNameCell(r, r % 2 ? "" : "n");
  list.SetNewNameCell(0, "");
  list.RefreshRows(kRefreshNewNames, 0, 0);
  EXPECT_EQ(test::NewNameCells(list), (std::vector<std::string>(6, "")));

  // Removing rows and filling again keeps the bound right.
  for (int r = 0; r < 6; ++r) list.SetNewNameCell(r, "m");
  // Removing rows 0 and 1 leaves four rows; appending g makes five, and every cell must still be
  // emptied.
  list.RemoveRows({0, 1});
  AppendNames(list, {"g"});
  list.RefreshRows(kRefreshNewNames, 0, 1);
  EXPECT_EQ(test::NewNameCells(list), (std::vector<std::string>{"", "", "", "", ""}));
}

TEST(RenameList, ObserverSeesAppendsAndChanges) {
  RenameList list;
  Recorder rec;
  list.SetObserver(&rec);
  AppendNames(list, {"a", "b"});
  // An append of two rows to an empty list is reported as rows 0 to 1, then the same rows as
  // changed.
  EXPECT_EQ(rec.events, (std::vector<std::string>{"begin+0-1", "end+", "changed0-1"}));
  EXPECT_EQ(list.rowCount(), 2);
  rec.events.clear();
  // Row 1 is named twice and row 7 does not exist: only one row goes, leaving "a", and the removal
  // is reported as a reset rather than as row ranges.
  list.RemoveRows({1, 1, 7});
  EXPECT_EQ(rec.events, (std::vector<std::string>{"begin-reset", "end-reset"}));
  EXPECT_EQ(list.count(), 1);
  EXPECT_EQ(list.item(0).oldName(), "a");
}

TEST(RenameList, RemoveAndClear) {
  RenameList list;
  AppendNames(list, {"a", "b", "c", "d"});
  // The indices name rows as they were before removal, whatever their order: removing 3 and 0
  // drops d and a and leaves b and c.
  list.RemoveRows({3, 0});
  ASSERT_EQ(list.count(), 2);
  EXPECT_EQ(list.item(0).oldName(), "b");
  EXPECT_EQ(list.item(1).oldName(), "c");
  list.Clear();
  EXPECT_EQ(list.count(), 0);
  EXPECT_EQ(list.rowCount(), 0);
}

TEST(RenameList, NewNameCellsMoveWithTheirRows) {
  RenameList list;
  AppendNames(list, {"a", "b", "c", "d"});
  EXPECT_EQ(test::NewNameCells(list), (std::vector<std::string>(4, "")));  // none written yet
  for (int r = 0; r < 4; ++r) list.SetNewNameCell(r, "new-" + std::string(list.item(r).oldName()));
  // Each entry names the old row that lands at that position: new row 0 is old row 3, so "new-d"
  // comes first.
  list.Reorder({3, 2, 1, 0});
  EXPECT_EQ(test::NewNameCells(list), (std::vector<std::string>{"new-d", "new-c", "new-b", "new-a"}));
  list.RemoveRows({1});
  EXPECT_EQ(test::NewNameCells(list), (std::vector<std::string>{"new-d", "new-b", "new-a"}));
  AppendNames(list, {"e"});
  EXPECT_EQ(test::NewNameCells(list), (std::vector<std::string>{"new-d", "new-b", "new-a", ""}));
  list.Clear();
  AppendNames(list, {"f"});
  EXPECT_EQ(test::NewNameCells(list), (std::vector<std::string>{""}));
}

TEST(RenameList, MovedCellsBelowTheFilledBoundAreStillEmptiedByARefresh) {
  RenameList list;
  AppendNames(list, {"a", "b", "c", "d"});
  list.SetNewNameCell(0, "x");
  // New row 3 is old row 0, so the only filled cell ends up last.
  list.Reorder({1, 2, 3, 0});  // the filled cell moves to the last row
  list.RefreshRows(kRefreshNewNames, 0, 0);
  EXPECT_EQ(test::NewNameCells(list), (std::vector<std::string>{"", "", "", ""}));
}

TEST(RenameList, ForgettingNewNamesKeepsTheMarksOfARunsOutcome) {
  RenameList list;
  AppendNames(list, {"a", "b", "c"});
  for (int r = 0; r < 3; ++r) list.SetNewNameCell(r, "n");
  list.SetTrouble(0, NameTrouble::DuplicateName);  // a preview's mark
  list.SetTrouble(1, NameTrouble::TargetExists);   // why the run failed this row
  list.SetStatus(1, RunStatus::RenameFailed);
  Recorder rec;
  list.SetObserver(&rec);
  // Trouble survives only on the row whose status records a failed run; row 0's mark with no
  // status is cleared, and one change notice covers all three rows.
  list.ForgetNewNames();
  EXPECT_EQ(test::NewNameCells(list), (std::vector<std::string>(3, "")));
  EXPECT_EQ(list.item(0).trouble, NameTrouble::None);
  EXPECT_EQ(list.item(1).trouble, NameTrouble::TargetExists);
  EXPECT_EQ(rec.events, (std::vector<std::string>{"changed0-2"}));
}

TEST(RenameList, NamesKeepTheirTextThroughCopiesAndRenames) {
  RenameList list;
  AppendNames(list, {"歌.mp3", "a.mp3"});
  RenameList copy = list;
  // The row's text and its disk bytes are set together, as after a successful rename.
  list.SetCurrentName(0, "b.mp3", "b.mp3");
  list.SetCurrentName(1, Gb("曲.mp3"), "曲.mp3");
  EXPECT_EQ(list.item(0).oldName(), "b.mp3");
  EXPECT_EQ(list.item(1).oldName(), Gb("曲.mp3"));
  EXPECT_EQ(list.item(1).diskName, "曲.mp3");
  EXPECT_EQ(copy.item(0).oldName(), Gb("歌.mp3"));  // the copy has its own texts
  EXPECT_EQ(copy.item(1).oldName(), "a.mp3");
  // Assigning over an existing copy takes the current texts.
  copy = list;
  EXPECT_EQ(copy.item(1).oldName(), Gb("曲.mp3"));
}

TEST(RenameList, FindsTheRowOfAFileAfterEveryChangeOfTheRows) {
  RenameList list;
  list.Append({test::FileAt("/a/", "1.jpg"), test::FileAt("/b/", "1.jpg"), test::FileAt("/a/", "2.jpg"),
               test::FileAt("/a/", "1.jpg")});
  // Folders are indexed in order of first appearance: /a/ is 0 and /b/ is 1.
  const uint32_t a = 0, b = 1;
  EXPECT_EQ(list.RowOfFile(a, "1.jpg"), 0);
  EXPECT_EQ(list.RowOfFile(b, "1.jpg"), 1);
  EXPECT_EQ(list.RowOfFile(a, "3.jpg"), -1);
  // Row 3 lists the same file as row 0, so lookups of /a/1.jpg answer with row 0.
  EXPECT_EQ(list.FirstListingOf(3), 0);  // the same file listed again
  EXPECT_EQ(list.FirstListingOf(2), 2);

  // A lookup follows the new name: the old name no longer finds the row.
  list.SetCurrentName(2, "3.jpg", "3.jpg");  // renamed by a run
  EXPECT_EQ(list.RowOfFile(a, "2.jpg"), -1);
  EXPECT_EQ(list.RowOfFile(a, "3.jpg"), 2);

  // With row 0 gone, the second listing of /a/1.jpg, now row 2, is the one found.
  list.RemoveRows({0});
  EXPECT_EQ(list.RowOfFile(a, "1.jpg"), 2);  // the later listing moved up and is the first now
  EXPECT_EQ(list.RowOfFile(a, "3.jpg"), 1);

  list.Append({test::FileAt("/a/", "4.jpg")});
  EXPECT_EQ(list.RowOfFile(a, "4.jpg"), 3);

  // A copy answers from its own rows, also once the original is gone.
  auto original = std::make_unique<RenameList>(list);
  // The copy is made from a heap copy that is then destroyed, so its lookups must rest on its own
  // rows alone.
  RenameList copy(*original);
  original.reset();
  EXPECT_EQ(copy.RowOfFile(a, "3.jpg"), 1);
  EXPECT_EQ(copy.RowOfFile(a, "4.jpg"), 3);

  list.Clear();
  EXPECT_EQ(list.RowOfFile(a, "1.jpg"), -1);
}

}  // namespace
}  // namespace velkaro
