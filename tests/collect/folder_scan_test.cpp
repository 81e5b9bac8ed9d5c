/*
 * Tests CompareDiskNames and ScanFolder, which lists the files directly inside one folder in that
 * name order, with an inode number for each name and the folder's path ending in a slash. One test
 * shows that a scan can hand its listing to a ListedFolderContents, which later answers whether a
 * name is in a folder. Every test works in its own TempFolder.
 */
#include "collect/folder_scan.h"
#include "collect/name_order.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "support/list_of.h"
#include "support/temp_folder.h"
#include "support/text_types_print.h"

namespace velkaro {
namespace {

using test::TempFolder;

TEST(CompareDiskNames, OrdersAsAChineseFileManagerDoes) {
  struct Case {
    const char* a;
    const char* b;
    int expected;
  };
  const Case cases[] = {
      {"img2.jpg", "img10.jpg", -1},  // digits by value
      {"img10.jpg", "img9.jpg", 1},
      {"a", "B", -1},              // case comes after the letter
      {"a1", "A1", -1},            // same letters: lower case first
      {"track007", "track7", -1},  // same value, same key: ties by bytes ('0' < '7')
      {"a1", "a1", 0},
      {"a", "a1", -1},                                                // a prefix comes first
      {"x99999999999999999999999", "x100000000000000000000000", -1},  // beyond 64 bits
      {"Éclair", "Zebra", -1},                                        // Éclair among the E's
      {"Eb", "Éclair", -1},
      {"ångström", "Banana", -1},  // ångström among the A's
      {"anchor", "ångström", -1},
      {"ångström", "ant", -1},
      {"阿明", "北京", -1},  // pinyin: a before bei
      {"李四", "张三", -1},  // li before zhang
      {"", "a", -1},
      {"1a", "01b", -1},  // equal numbers, then the rest decides
  };
  // Each pair is checked both ways, so the comparison must be antisymmetric and return exactly -1,
  // 0 or 1.
  for (const Case& c : cases) {
    EXPECT_EQ(CompareDiskNames(c.a, c.b), c.expected) << c.a << " vs " << c.b;
    EXPECT_EQ(CompareDiskNames(c.b, c.a), -c.expected) << c.b << " vs " << c.a;
  }
}

TEST(ScanFolder, ChineseNamesInPinyinOrderAccentsBesideTheirLetters) {
  TempFolder dir;
  // The Chinese collation puts Han characters before Latin letters.
  const std::vector<std::string> expected = {"阿明", "北京", "李四", "张三", "ångström", "Apfel", "Éclair", "Zebra"};
  // Files are written in a scrambled order of the expected list, so the result cannot come from
  // creation order.
  for (const auto& n :
       {expected[7], expected[3], expected[5], expected[0], expected[6], expected[2], expected[4], expected[1]})
    dir.Write(n, "");
  EXPECT_EQ(test::BytesOf(ScanFolder(dir.disk()).names), expected);
}

TEST(ScanFolder, ListsFilesInNameOrderOneLevelDeep) {
  TempFolder dir;
  // The folder "sub" and its file must not be listed; ".hidden" comes first and "Photo 1" sorts by
  // its number among the lower-case names.
  for (const char* n : {"photo 10.jpg", "photo 2.jpg", "Photo 1.jpg", ".hidden", "readme"}) dir.Write(n, "x");
  std::filesystem::create_directory(dir / "sub");
  dir.Write("sub/inner.txt", "x");
  FolderFiles files = ScanFolder(dir.disk());
  EXPECT_EQ(test::BytesOf(files.names),
            (std::vector<std::string>{".hidden", "Photo 1.jpg", "photo 2.jpg", "photo 10.jpg", "readme"}));
  EXPECT_EQ(files.folder, dir.disk());
  ASSERT_EQ(files.inodes.size(), files.names.size());
  // lstat reads the entry itself without following a link, and each inode must sit at the same
  // index as its name.
  for (size_t i = 0; i < files.names.size(); ++i) {
    struct stat st;
    ASSERT_EQ(lstat((dir / files.names[i].bytes()).c_str(), &st), 0);
    EXPECT_EQ(files.inodes[i], st.st_ino) << files.names[i].view();
  }
}

TEST(ScanFolder, HandsItsWholeListingToTheCheckOfNewNames) {
  TempFolder dir;
  // A hundred files give the check of new names more names than it looks up one by one, so the
  // scan's listing must answer for the rest.
  for (int i = 0; i < 100; ++i) dir.Write("f" + std::to_string(i), "");
  std::filesystem::create_directory(dir / "sub");
  ListedFolderContents contents;
  EXPECT_EQ(ScanFolder(dir.disk(), &contents).names.size(), 100u);
  EXPECT_EQ(contents.listed(), 1u);
  // Written after the scan but before BeginCheck, so the answer can only come from the listing the
  // scan handed over.
  dir.Write("late", "");
  contents.BeginCheck();
  // Past the first names, looked up one by one, the scan's listing answers:
  // the folder is in it, the file made after the scan is not.
  for (int i = 0; i < 100; ++i) EXPECT_TRUE(contents.Has(dir.path(), "f" + std::to_string(i))) << i;
  EXPECT_TRUE(contents.Has(dir.path(), "sub"));
  EXPECT_FALSE(contents.Has(dir.path(), "late"));
}

TEST(ScanFolder, OrderDoesNotDependOnCreationOrder) {
  TempFolder dir;
  std::vector<std::string> names;
  // Names p1.jpg to p200.jpg in numeric order, written in a fixed shuffled order, so sorting must
  // come from the names alone.
  for (int i = 1; i <= 200; ++i) names.push_back("p" + std::to_string(i) + ".jpg");
  std::vector<std::string> shuffled = names;
  std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
  for (const auto& n : shuffled) dir.Write(n, "");
  EXPECT_EQ(test::BytesOf(ScanFolder(dir.disk()).names), names);
}

TEST(ScanFolder, FolderWithoutSlashGetsOne) {
  TempFolder dir;
  dir.Write("a.txt", "");
  // The temporary folder's path ends in a slash; dropping it tests that the scan puts one back.
  std::string noSlash = dir.path().substr(0, dir.path().size() - 1);
  FolderFiles files = ScanFolder(DiskPath(noSlash));
  ASSERT_EQ(files.names.size(), 1u);
  EXPECT_EQ(files.folder, dir.disk());
  EXPECT_EQ(FolderWithSlash(DiskPath("/")), DiskPath("/"));
}

// A missing folder, one holding only subfolders and one that cannot be read all give an empty
// list.
TEST(ScanFolder, UnlistableOrMissingFolderGivesNothing) {
  TempFolder dir;
  EXPECT_TRUE(ScanFolder(dir.disk("missing")).names.empty());
  std::filesystem::create_directory(dir / "onlysub");
  std::filesystem::create_directory(dir / "onlysub/inner");
  EXPECT_TRUE(ScanFolder(dir.disk("onlysub")).names.empty());
  // Root is not stopped by a mode of 0, so the closed folder is tried only for other users.
  if (geteuid() != 0) {
    std::filesystem::create_directory(dir / "closed");
    dir.Write("closed/x", "");
    chmod((dir / "closed").c_str(), 0);
    EXPECT_TRUE(ScanFolder(dir.disk("closed")).names.empty());
    chmod((dir / "closed").c_str(), 0700);
  }
}

TEST(ScanFolder, KeepsNamesThatAreNotUtf8) {
  TempFolder dir;
  const std::string gbk = "\xb8\xe8.txt";  // "歌.txt" in GBK, not UTF-8
  dir.Write(gbk, "");
  FolderFiles files = ScanFolder(dir.disk());
  ASSERT_EQ(files.names.size(), 1u);
  EXPECT_EQ(files.names[0], DiskName(gbk));
}

}  // namespace
}  // namespace velkaro
