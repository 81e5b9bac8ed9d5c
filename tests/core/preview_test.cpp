/*
 * Tests RunPreview, which writes previewed new names into the rows of a RenameList, and
 * RunPreviewPart, which renames the rows in view first and reports whether the rest is still owed.
 * On builds settings with automatic preview switched on. FilledCells counts non-empty new-name
 * cells to show how far a run reached.
 */
#include "core/preview.h"

#include <gtest/gtest.h>

#include "platform/folder_contents.h"
#include "support/list_of.h"

namespace velkaro {
namespace {

// The disk answers every question about a name as it is now.
DiskFolderContents disk;

using test::AppendNames;
using test::NewNameCells;

std::vector<std::string> Files(int n) {
  std::vector<std::string> names;
  for (int i = 0; i < n; ++i) names.push_back("f" + std::to_string(i) + ".jpg");
  return names;
}

// Automatic preview on, with count as the number of rows to preview and a non-zero value for all
// to preview every row.
AppSettings On(int count = 10, int all = 0) {
  AppSettings s = AppSettings::Defaults();
  s.automaticPreview = 1;
  s.previewCount = count;
  s.previewAll = all;
  return s;
}

int FilledCells(const RenameList& list) {
  int filled = 0;
  for (const auto& c : NewNameCells(list)) filled += !c.empty();
  return filled;
}

// With automatic preview off, an unforced run fills nothing, while a forced run fills all 30 rows
// despite the count of 10.
TEST(RunPreview, OffLeavesTypingAloneButTheCommandPreviewsEveryItem) {
  RenameList list;
  AppendNames(list, Files(30));
  AppSettings off = On(10, 0);
  off.automaticPreview = 0;
  RunPreview(list, off, GeneralRuleOptions{}, false, disk);
  EXPECT_EQ(FilledCells(list), 0);
  RunPreview(list, off, GeneralRuleOptions{}, true, disk);
  EXPECT_EQ(FilledCells(list), 30);
}

// previewAll fills all 25 rows. A count of 10 then empties rows 10 to 24, and a count of 0 empties
// every row.
TEST(RunPreview, CountLimitsAndClearsStaleRowsBelow) {
  RenameList list;
  AppendNames(list, Files(25));
  RunPreview(list, On(10, 1), GeneralRuleOptions{}, false, disk);
  EXPECT_EQ(FilledCells(list), 25);
  RunPreview(list, On(10, 0), GeneralRuleOptions{}, false, disk);
  EXPECT_EQ(FilledCells(list), 10);
  EXPECT_EQ(list.newNameCell(9), "9.jpg");
  EXPECT_EQ(list.newNameCell(10), "");
  RunPreview(list, On(0), GeneralRuleOptions{}, false, disk);
  EXPECT_EQ(FilledCells(list), 0);
}

// A forced run ignores the count of 2, a count of 100 stops at the 5 rows there are, and -3
// previews none.
TEST(RunPreview, ForcedLargeAndNegativeCounts) {
  RenameList list;
  AppendNames(list, Files(5));
  RunPreview(list, On(2), GeneralRuleOptions{}, true, disk);
  EXPECT_EQ(FilledCells(list), 5);
  RunPreview(list, On(100), GeneralRuleOptions{}, false, disk);
  EXPECT_EQ(FilledCells(list), 5);
  RunPreview(list, On(-3), GeneralRuleOptions{}, false, disk);
  EXPECT_EQ(FilledCells(list), 0);
  EXPECT_EQ(PreviewItemCount(5, On(-3), GeneralRuleOptions{}, false), 0);
}

TEST(RunPreview, EmptyListDoesNothing) {
  RenameList list;
  RunPreview(list, On(), GeneralRuleOptions{}, true, disk);
  EXPECT_EQ(list.count(), 0);
}

// 30 rows minus 5 shown leaves 25. The rest is owed only when 25 exceeds minRest: yes for 10, no
// for 25. Showing 40 leaves none.
TEST(RunPreviewPart, ComputesTheShownRowsAndOwesTheRestOnlyWhenItIsLong) {
  GeneralRuleOptions x;
  x.namePrefix = "x";
  struct Case {
    int shown, minRest;
    bool owed;
  } cases[] = {
      {5, 10, true},   // 25 rows past the view: worth deferring
      {5, 25, false},  // exactly minRest past the view: done whole
      {40, 0, false},  // the view holds every row
  };
  for (const Case& c : cases) {
    // Trace key shown*100+minRest, for example 510 for the first case.
    SCOPED_TRACE(c.shown * 100 + c.minRest);
    RenameList list;
    AppendNames(list, Files(30));
    RunPreview(list, On(10, 1), GeneralRuleOptions{}, false, disk);
    const std::vector<std::string> before = NewNameCells(list);
    EXPECT_EQ(RunPreviewPart(list, On(10, 1), x, c.shown, c.minRest, disk), c.owed);
    const std::vector<std::string> cells = NewNameCells(list);
    EXPECT_EQ(cells[0], "x0.jpg");
    EXPECT_EQ(cells[4], "x4.jpg");
    // The rows past the view keep the last whole preview's names until the rest comes.
    EXPECT_EQ(cells[29], c.owed ? before[29] : "x29.jpg");
  }
}

// An MP3 rule, or any row carrying a run status, makes the part run preview everything and return
// false, so row 29 also gets "x29.jpg".
TEST(RunPreviewPart, ARuleThatSeesEveryItemOrRunStatusesPreviewWhole) {
  RenameList list;
  AppendNames(list, Files(30));
  EXPECT_FALSE(RunPreviewPart(list, On(10, 1), Mp3RuleOptions{}, 1, 0, disk));
  list.SetStatus(0, RunStatus::Renamed);
  GeneralRuleOptions x;
  x.namePrefix = "x";
  EXPECT_FALSE(RunPreviewPart(list, On(10, 1), x, 1, 0, disk));
  EXPECT_EQ(NewNameCells(list)[29], "x29.jpg");
}

}  // namespace
}  // namespace velkaro
