/*
 * Tests ScanFolderTree, which walks a folder depth first and gives one FolderFiles for each folder
 * that holds files, a folder's own files before its subfolders, with a count of folders it could
 * not read. Subfolders and files follow the name order of the plain scan, and links to folders are
 * not entered. MakeTree builds a tree from relative paths and Paths flattens a scan back to paths
 * below the top. ScanAsUnprivileged runs a scan in a child process without root's rights, and the
 * last test checks AddPaths with subfolders turned on.
 */
#include "collect/folder_tree_scan.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "collect/add_paths.h"
#include "support/list_of.h"
#include "support/temp_folder.h"
#include "support/text_types_print.h"

namespace velkaro {
namespace {

using test::TempFolder;

// Each file as its path below the scanned folder.
std::vector<std::string> Paths(const FolderTreeScan& scan, const std::string& top) {
  // Each folder path starts with top, so cutting top's length leaves the relative part: top
  // "/tmp/x/" and folder "/tmp/x/a/" with "1.txt" give "a/1.txt".
  std::vector<std::string> paths;
  for (const FolderFiles& f : scan.folders)
    for (const DiskName& name : f.names) paths.push_back(f.folder.bytes().substr(top.size()) + name.bytes());
  return paths;
}

void MakeTree(const TempFolder& dir, const std::vector<std::string>& paths) {
  for (const std::string& p : paths) {
    // A path ending in "/" stands for a folder, created even if empty; any other path gets its
    // parent folders made and an empty file written.
    if (p.back() == '/') {
      std::filesystem::create_directories(dir / p);
    } else {
      std::filesystem::create_directories(std::filesystem::path(dir / p).parent_path());
      dir.Write(p, "");
    }
  }
}

TEST(ScanFolderTree, OwnFilesFirstThenSubfoldersInTheSameOrder) {
  struct Case {
    const char* what;
    std::vector<std::string> tree;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"flat folder, as the plain scan", {"b.txt", "a10.txt", "a2.txt"}, {"a2.txt", "a10.txt", "b.txt"}},
      {"files before subfolders, subfolders by number",
       {"cd10/01.mp3", "cd2/01.mp3", "cd2/02.mp3", "z.txt", "cd1/a.mp3"},
       {"z.txt", "cd1/a.mp3", "cd2/01.mp3", "cd2/02.mp3", "cd10/01.mp3"}},
      {"depth first", {"a/b/c/deep.txt", "a/mid.txt", "b/x.txt"}, {"a/mid.txt", "a/b/c/deep.txt", "b/x.txt"}},
      {"Chinese names",
       {"周杰伦/晴天.mp3", "周杰伦/七里香.mp3", "封面.jpg"},
       {"封面.jpg", "周杰伦/七里香.mp3", "周杰伦/晴天.mp3"}},
      {"empty subfolders add nothing", {"empty/", "deeper/empty/", "one.txt"}, {"one.txt"}},
      {"hidden files and folders are included", {".hidden/a.txt", ".b"}, {".b", ".hidden/a.txt"}},
  };
  // Each case gets a fresh folder, so trees of different cases never mix.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    MakeTree(dir, c.tree);
    FolderTreeScan scan = ScanFolderTree(dir.disk());
    EXPECT_EQ(Paths(scan, dir.path()), c.expected);
    EXPECT_EQ(scan.unreadableFolders, 0);
  }
}

TEST(ScanFolderTree, HandsEveryFoldersListingToTheCheckOfNewNames) {
  TempFolder dir;
  MakeTree(dir, {"a.txt", "sub/b.txt", "sub/deeper/c.txt", "sub/empty/"});
  ListedFolderContents contents;
  EXPECT_EQ(ScanFolderTree(dir.disk(), &contents).fileCount(), 3u);
  // Four listings: the top, "sub", "deeper" and the empty folder, which is listed though it adds
  // no files.
  EXPECT_EQ(contents.listed(), 4u);
}

TEST(ScanFolderTree, EachFolderHoldsItsOwnFilesAndInodes) {
  TempFolder dir;
  MakeTree(dir, {"a/1.txt", "a/2.txt", "b/1.txt", "empty/"});
  // Without the trailing "/" the folders still end with one.
  FolderTreeScan scan = ScanFolderTree(DiskPath(dir.path().substr(0, dir.path().size() - 1)));
  ASSERT_EQ(scan.folders.size(), 2u);  // no entry for the empty folder
  EXPECT_EQ(scan.folders[0].folder, dir.disk("a/"));
  EXPECT_EQ(test::BytesOf(scan.folders[0].names), (std::vector<std::string>{"1.txt", "2.txt"}));
  EXPECT_EQ(scan.folders[1].folder, dir.disk("b/"));
  EXPECT_EQ(test::BytesOf(scan.folders[1].names), (std::vector<std::string>{"1.txt"}));
  struct stat st;
  ASSERT_EQ(stat((dir / "a/2.txt").c_str(), &st), 0);
  ASSERT_EQ(scan.folders[0].inodes.size(), 2u);
  // Index 1 of folder "a" is "2.txt", so its inode is held against stat of that file.
  EXPECT_EQ(scan.folders[0].inodes[1], st.st_ino);
}

TEST(ScanFolderTree, LinksToFoldersAreNotFollowed) {
  TempFolder dir, outside;
  MakeTree(dir, {"music/a.mp3"});
  outside.Write("elsewhere.txt", "");
  // "loop" points back at its own parent, so following it would walk the same folder without end.
  std::filesystem::create_directory_symlink(dir / "music", dir / "music/loop");  // a circle
  std::filesystem::create_directory_symlink(outside.path(), dir / "out");
  std::filesystem::create_symlink(dir / "music/a.mp3", dir / "file-link.mp3");  // a link to a file is a file
  FolderTreeScan scan = ScanFolderTree(dir.disk());
  EXPECT_EQ(Paths(scan, dir.path()), (std::vector<std::string>{"file-link.mp3", "music/a.mp3"}));
}

TEST(ScanFolderTree, AMissingFolderIsCountedAsUnreadable) {
  TempFolder dir;
  FolderTreeScan scan = ScanFolderTree(dir.disk("missing"));
  EXPECT_TRUE(scan.folders.empty());
  EXPECT_EQ(scan.unreadableFolders, 1);
}

// Scans in a child process without root's rights, so that a closed folder
// is closed; returns unreadable folders * 100 + files found.
int ScanAsUnprivileged(const std::string& folder) {
  // In the child, a root process drops to group and user 65534 before scanning and exits with 255
  // if it cannot; a non-root child scans as it is.
  pid_t pid = fork();
  if (pid == 0) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(255);
    FolderTreeScan scan = ScanFolderTree(DiskPath(folder));
    // An exit status keeps only its low eight bits, so the coded result must stay below 256: two
    // unreadable folders and two files give 202.
    _exit(scan.unreadableFolders * 100 + static_cast<int>(scan.fileCount()));
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // -1 if the child did not end through exit, as when a signal killed it.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ScanFolderTree, UnreadableFoldersAreSkippedAndCounted) {
  TempFolder dir;
  MakeTree(dir, {"open/a.txt", "closed1/b.txt", "closed1/inner/c.txt", "closed2/d.txt", "top.txt"});
  // The tree must be reachable by the unprivileged child.
  for (const char* p : {"", "open", "closed1/inner"}) chmod((dir / p).c_str(), 0755);
  // With "closed1" and "closed2" at mode 0, the files inside them cannot be found, leaving
  // "top.txt" and "open/a.txt".
  chmod((dir / "closed1").c_str(), 0);
  chmod((dir / "closed2").c_str(), 0);
  EXPECT_EQ(ScanAsUnprivileged(dir.path()), 2 * 100 + 2);  // top.txt and open/a.txt
  chmod((dir / "closed1").c_str(), 0700);
  chmod((dir / "closed2").c_str(), 0700);
}

// With subfolders on, the named file comes first, then the album's own "cover.jpg", then
// "cd1/1.mp3" from its subfolder.
TEST(AddPathsWithSubfolders, FilesFirstThenEachFolderTree) {
  TempFolder dir;
  MakeTree(dir, {"album/cd1/1.mp3", "album/cover.jpg", "single.mp3"});
  RenameList list;
  AddPathsResult result = AddPaths(list, test::DiskPaths({dir / "album", dir / "single.mp3"}), true);
  EXPECT_EQ(result.added, 3);
  ASSERT_EQ(list.count(), 3);
  EXPECT_EQ(list.item(0).oldName(), "single.mp3");
  EXPECT_EQ(list.item(1).oldName(), "cover.jpg");
  EXPECT_EQ(list.folderOf(2).text.bytes(), dir / "album/cd1/");
  // Without the option the subfolder is left out, as before.
  RenameList flat;
  // With the flag left at its default, only "cover.jpg" from the album's top level is added.
  EXPECT_EQ(AddPaths(flat, test::DiskPaths({dir / "album"})).added, 1);
}

}  // namespace
}  // namespace velkaro
