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

TEST(RunPreview, CountLimitsAndClearsStaleRowsBelow) {
  RenameList list;
  AppendNames(list, Files(25));
  RunPreview(list, On(10, 1), GeneralRuleOptions{}, false, disk);
  EXPECT_EQ(FilledCells(list), 25);
  RunPreview(list, On(10, 0), GeneralRuleOptions{}, false, disk);
  EXPECT_EQ(FilledCells(list), 10);
  EXPECT_EQ(list.item(9).newNameCell, "9.jpg");
  EXPECT_EQ(list.item(10).newNameCell, "");
  RunPreview(list, On(0), GeneralRuleOptions{}, false, disk);
  EXPECT_EQ(FilledCells(list), 0);
}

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

}  // namespace
}  // namespace velkaro
