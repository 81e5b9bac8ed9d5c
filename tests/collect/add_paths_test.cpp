#include "collect/add_paths.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "collect/add_files.h"
#include "core/rename_run.h"
#include "support/list_of.h"
#include "support/scripted_dialogs.h"
#include "support/temp_folder.h"
#include "support/text_types_print.h"

namespace velkaro {
namespace {

using test::TempFolder;

std::vector<std::string> Rows(const RenameList& list) {
  std::vector<std::string> rows;
  for (int r = 0; r < list.count(); ++r) rows.push_back(list.DiskPath(r).bytes());
  return rows;
}

TEST(AddPaths, FilesFirstInGivenOrderThenFoldersAsScanned) {
  TempFolder dir;
  std::filesystem::create_directory(dir / "music");
  dir.Write("music/b 10.mp3", "");
  dir.Write("music/b 9.mp3", "");
  dir.Write("z.txt", "");
  dir.Write("a.txt", "");
  RenameList list;
  AddPathsResult r = AddPaths(list, test::DiskPaths({dir / "music", dir / "z.txt", dir / "a.txt"}));
  EXPECT_EQ(r.firstRow, 0);
  EXPECT_EQ(r.added, 4);
  EXPECT_EQ(Rows(list),
            (std::vector<std::string>{dir / "z.txt", dir / "a.txt", dir / "music/b 9.mp3", dir / "music/b 10.mp3"}));
  EXPECT_EQ(list.folderOf(2).disk.bytes(), dir / "music/");
}

// One rule for symbolic links, however items come into the list: a link to a
// folder met inside a folder (flat or with subfolders, at the top or deeper)
// or picked as a file is neither an item nor entered; a link to a file is an
// item, and renaming it renames the link, never its target. A folder named
// by its path is scanned, even through a link.
TEST(AddPaths, OneRuleForLinksWhereverTheyAreMet) {
  TempFolder dir, other;
  other.Write("elsewhere.txt", "");
  std::filesystem::create_directories(dir / "root/sub");
  dir.Write("root/a.txt", "a");
  dir.Write("root/sub/b.txt", "");
  std::filesystem::create_symlink("a.txt", dir / "root/file-link.txt");
  std::filesystem::create_directory_symlink(other.path(), dir / "root/dir-link");
  std::filesystem::create_directory_symlink(other.path(), dir / "root/sub/deep-link");
  const std::string root = dir / "root/";
  struct Way {
    const char* what;
    std::function<void(RenameList&)> add;
    std::vector<std::string> rows;
  };
  const Way ways[] = {
      {"a folder", [&](RenameList& l) { AddPaths(l, test::DiskPaths({root}), false); },
       {root + "a.txt", root + "file-link.txt"}},
      {"a folder with subfolders", [&](RenameList& l) { AddPaths(l, test::DiskPaths({root}), true); },
       {root + "a.txt", root + "file-link.txt", root + "sub/b.txt"}},
      {"a link to a folder, named", [&](RenameList& l) { AddPaths(l, test::DiskPaths({root + "dir-link"}), true); },
       {root + "dir-link/elsewhere.txt"}},
      {"picked as files",
       [&](RenameList& l) {
         ScriptedDialogs dialogs;
         dialogs.fileLists.push_back({root + "dir-link", root + "sub/deep-link", root + "file-link.txt"});
         AddFiles(l, dialogs, DiskPath(dir / "dir.txt"));
       },
       {root + "file-link.txt"}},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.what);
    RenameList list;
    way.add(list);
    EXPECT_EQ(Rows(list), way.rows);
  }
  // Renaming the link renames the link; its target keeps its name and content.
  RenameList list;
  list.Append({FileOfPath(DiskPath(root + "file-link.txt"))});
  list.SetNewName(0, "renamed-link.txt");
  UndoJournal journal;
  EXPECT_EQ(RenameItems(list, journal, RunOptions{}).successes, 1);
  EXPECT_TRUE(std::filesystem::is_symlink(root + "renamed-link.txt"));
  EXPECT_EQ(std::filesystem::read_symlink(root + "renamed-link.txt"), "a.txt");
  EXPECT_EQ(dir.Read("root/a.txt"), "a");
}

TEST(AddPaths, EachFileKeepsItsOwnFolder) {
  TempFolder dir;
  std::filesystem::create_directory(dir / "one");
  std::filesystem::create_directory(dir / "two");
  dir.Write("one/x", "");
  dir.Write("two/y", "");
  RenameList list;
  AddPaths(list, test::DiskPaths({dir / "one/x", dir / "two/y"}));
  ASSERT_EQ(list.count(), 2);
  EXPECT_EQ(list.folderOf(0).disk.bytes(), dir / "one/");
  EXPECT_EQ(list.folderOf(1).disk.bytes(), dir / "two/");
}

TEST(AddPaths, AppendsAfterExistingItemsAndIgnoresWhatIsNotThere) {
  TempFolder dir;
  dir.Write("a", "");
  RenameList list;
  AddPaths(list, test::DiskPaths({dir / "a"}));
  AddPathsResult r = AddPaths(list, test::DiskPaths({dir / "missing", dir / "a", "", dir / "a"}));
  EXPECT_EQ(r.firstRow, 1);
  EXPECT_EQ(r.added, 2);  // a file given twice is listed twice
  EXPECT_EQ(list.count(), 3);
}

TEST(AddPaths, RelativePathsAreTakenFromTheCurrentFolder) {
  TempFolder dir;
  std::filesystem::create_directory(dir / "d");
  dir.Write("d/f.txt", "");
  dir.Write("g.txt", "");
  const auto before = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  RenameList list;
  AddPaths(list, test::DiskPaths({"g.txt", "d", "."}));
  std::filesystem::current_path(before);
  ASSERT_EQ(list.count(), 3);  // g.txt, then d's f.txt, then the folder itself: g.txt again
  EXPECT_EQ(list.folderOf(0).disk.bytes(), dir.path());
  EXPECT_EQ(list.item(0).diskName, "g.txt");
  EXPECT_EQ(list.folderOf(1).disk.bytes(), dir / "d/");
  EXPECT_EQ(list.folderOf(2).disk.bytes(), dir.path());
}

TEST(FileOfPath, SplitsAtTheLastSlash) {
  EXPECT_EQ(FileOfPath(DiskPath("/a/b/c.txt")).folder, DiskPath("/a/b/"));
  EXPECT_EQ(FileOfPath(DiskPath("/a/b/c.txt")).name, DiskName("c.txt"));
  EXPECT_EQ(FileOfPath(DiskPath("/c")).folder, DiskPath("/"));
  EXPECT_EQ(FileOfPath(DiskPath("c")).folder, DiskPath("./"));  // a bare name lives here
}

}  // namespace
}  // namespace velkaro
