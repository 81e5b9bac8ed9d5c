/*
 * Tests the file system helpers on real temporary folders: listing a folder's entries with hidden
 * names and raw non-UTF-8 bytes, telling regular files from folders and missing paths, and moving
 * a file within a folder without ever replacing an existing target, with each failure reported as
 * its own MoveResult.
 */
#include "platform/file_system.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace velkaro {
namespace {

using test::TempFolder;

TEST(ListFolder, ListsFilesHiddenFilesAndMarksFolders) {
  TempFolder dir;
  dir.Write("a.txt", "a");
  dir.Write(".hidden", "h");
  dir.Write("\xB8\xE8.mp3", "gbk name");  // not UTF-8: listed by its bytes
  mkdir((dir / "sub").c_str(), 0755);
  auto entries = ListFolder(dir.path());
  ASSERT_TRUE(entries);
  // ListFolder gives no order, so entries are sorted before their positions are checked;
  // std::string compares bytes as unsigned, which puts the dot name first and the high-byte name
  // last.
  std::sort(entries->begin(), entries->end(), [](auto& x, auto& y) { return x.name < y.name; });
  ASSERT_EQ(entries->size(), 4u);
  EXPECT_EQ((*entries)[0].name, ".hidden");
  EXPECT_EQ((*entries)[1].name, "a.txt");
  EXPECT_EQ((*entries)[2].name, "sub");
  EXPECT_TRUE((*entries)[2].isFolder);
  EXPECT_FALSE((*entries)[1].isFolder);
  EXPECT_EQ((*entries)[3].name, "\xB8\xE8.mp3");
}

TEST(ListFolder, FolderThatCannotBeListedGivesNothing) {
  TempFolder dir;
  // Both a missing path and a path naming a file give no listing at all rather than an empty one.
  EXPECT_FALSE(ListFolder(dir / "missing"));
  dir.Write("file", "x");
  EXPECT_FALSE(ListFolder(dir / "file"));
}

TEST(IsExistingFile, TellsFilesFromFoldersAndMissingPaths) {
  TempFolder dir;
  dir.Write("f", "x");
  EXPECT_TRUE(IsExistingFile(dir / "f"));
  EXPECT_FALSE(IsExistingFile(dir.path()));
  EXPECT_FALSE(IsExistingFile(dir / "nope"));
}

TEST(MoveNoReplace, MovesInsideTheFolder) {
  TempFolder dir;
  dir.Write("old.txt", "content");
  EXPECT_EQ(MoveNoReplace(dir.path(), "old.txt", "new.txt"), MoveResult::Moved);
  EXPECT_FALSE(dir.Exists("old.txt"));
  EXPECT_EQ(dir.Read("new.txt"), "content");
}

TEST(MoveNoReplace, OntoAnExistingFileLeavesBothAsTheyWere) {
  TempFolder dir;
  dir.Write("a", "first");
  dir.Write("b", "second");
  EXPECT_EQ(MoveNoReplace(dir.path(), "a", "b"), MoveResult::TargetExists);
  EXPECT_EQ(dir.Read("a"), "first");
  EXPECT_EQ(dir.Read("b"), "second");
}

TEST(MoveNoReplace, NamesThatCannotBeEntriesFailBeforeTheDiskIsTouched) {
  TempFolder dir;
  dir.Write("a", "x");
  mkdir((dir / "sub").c_str(), 0755);
  // Each bad target is refused as InvalidName and the source keeps its content: empty, the dot
  // entries, a name with a slash, one with an embedded zero byte, and an absolute path.
  for (const std::string& bad : {std::string(""), std::string("."), std::string(".."), std::string("sub/a"),
                                 std::string("nul\0byte", 8), std::string("/abs")}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(MoveNoReplace(dir.path(), "a", bad), MoveResult::InvalidName);
    EXPECT_EQ(dir.Read("a"), "x");
  }
  // The slash name in particular must not have moved the file into sub.
  EXPECT_FALSE(dir.Exists("sub/a"));
}

TEST(MoveNoReplace, MissingSourceIsReported) {
  TempFolder dir;
  EXPECT_EQ(MoveNoReplace(dir.path(), "gone", "new"), MoveResult::SourceMissing);
}

TEST(MoveNoReplace, ReadOnlyFolderFailsAndKeepsTheFile) {
  if (geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions";
  TempFolder dir;
  dir.Write("a", "x");
  chmod(dir.path().c_str(), 0555);
  EXPECT_EQ(MoveNoReplace(dir.path(), "a", "b"), MoveResult::Failed);
  chmod(dir.path().c_str(), 0755);
  EXPECT_EQ(dir.Read("a"), "x");
}

TEST(MoveWithoutRenameFlag, FallbackNeverReplacesEither) {
  TempFolder dir;
  dir.Write("a", "first");
  dir.Write("b", "second");
  // MoveWithoutRenameFlag takes whole paths and must give the same results as MoveNoReplace:
  // TargetExists leaving both files, Moved, and SourceMissing once the source is gone.
  EXPECT_EQ(MoveWithoutRenameFlag(dir / "a", dir / "b"), MoveResult::TargetExists);
  EXPECT_EQ(dir.Read("a"), "first");
  EXPECT_EQ(dir.Read("b"), "second");
  EXPECT_EQ(MoveWithoutRenameFlag(dir / "a", dir / "c"), MoveResult::Moved);
  EXPECT_FALSE(dir.Exists("a"));
  EXPECT_EQ(dir.Read("c"), "first");
  EXPECT_EQ(MoveWithoutRenameFlag(dir / "a", dir / "d"), MoveResult::SourceMissing);
}

}  // namespace
}  // namespace velkaro
