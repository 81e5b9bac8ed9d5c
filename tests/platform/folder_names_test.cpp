#include "platform/folder_names.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>

#include "platform/folder_contents.h"
#include "support/temp_folder.h"

namespace velkaro {
namespace {

TEST(FolderNamesTest, UnreadableFolderHoldsNothing) {
  test::TempFolder folder;
  EXPECT_EQ(FolderNames::List(folder.path() + "missing/")->size(), 0u);
  folder.Write("file", "");
  EXPECT_EQ(FolderNames::List(folder.path() + "file")->size(), 0u);
}

// Names of every length up to three hash words: each is found, and no name
// one byte away from one of them is (the hash reads a name's last bytes
// apart from its words).
TEST(FolderNamesTest, FindsEachNameAndNoNameOneByteAway) {
  test::TempFolder folder;
  const std::string letters = "abcdefghijklmnopqrstuvwxy";
  for (size_t n = 1; n <= letters.size(); ++n) folder.Write(letters.substr(0, n), "");
  const std::unique_ptr<FolderNames> names = FolderNames::List(folder.path());
  ASSERT_EQ(names->size(), letters.size());
  for (size_t n = 1; n <= letters.size(); ++n) {
    const std::string name = letters.substr(0, n);
    EXPECT_TRUE(names->Has(name)) << name;
    for (size_t at = 0; at < n; ++at) {
      std::string near = name;
      near[at] = 'Z';
      EXPECT_FALSE(names->Has(near)) << near;
    }
    EXPECT_FALSE(names->Has(name + "z")) << name;
  }
  EXPECT_TRUE(names->Has(".."));
  EXPECT_FALSE(names->Has(""));
}

struct Way {
  const char* name;
  std::function<std::unique_ptr<FolderContents>()> make;
};

const Way kWays[] = {
    {"the disk", [] { return std::make_unique<DiskFolderContents>(); }},
    {"listings", [] { return std::make_unique<ListedFolderContents>(); }},
    {"watched listings", [] { return std::make_unique<ListedFolderContents>(MakeInotifyWatch()); }},
};

// Asks about names f0..f99 (every even one present at first) in one check:
// past the first few, a listing answers.
std::string Present(FolderContents& contents, const std::string& folder) {
  contents.BeginCheck();
  std::string present;
  for (int i = 0; i < 100; ++i)
    if (contents.Has(folder, "f" + std::to_string(i))) present += std::to_string(i) + " ";
  return present;
}

std::string Evens(int skip = -1, int extra = -1) {
  std::string out;
  for (int i = 0; i < 100; ++i)
    if ((i % 2 == 0 && i != skip) || i == extra) out += std::to_string(i) + " ";
  return out;
}

TEST(FolderContentsTest, EveryWayFollowsEachChangeOfTheFolder) {
  for (const Way& way : kWays) {
    SCOPED_TRACE(way.name);
    test::TempFolder top;
    const std::string parent = top.path() + "p/";
    const std::string folder = parent + "d/";
    ASSERT_EQ(mkdir(parent.c_str(), 0755), 0);
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    for (int i = 0; i < 100; i += 2) top.Write("p/d/f" + std::to_string(i), "");
    auto contents = way.make();
    EXPECT_EQ(Present(*contents, folder), Evens());
    EXPECT_EQ(Present(*contents, folder), Evens()) << "unchanged";
    top.Write("p/d/f1", "");
    EXPECT_EQ(Present(*contents, folder), Evens(-1, 1)) << "created";
    unlink((folder + "f1").c_str());
    unlink((folder + "f0").c_str());
    EXPECT_EQ(Present(*contents, folder), Evens(0)) << "removed";
    std::rename((folder + "f2").c_str(), (folder + "f0").c_str());
    EXPECT_EQ(Present(*contents, folder), Evens(2)) << "renamed";
    // Another folder put where this one was, holding other names: by moving
    // the folder itself, then the folder above it (no event on the watched one).
    ASSERT_EQ(std::rename(folder.c_str(), (parent + "old").c_str()), 0);
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    top.Write("p/d/f3", "");
    EXPECT_EQ(Present(*contents, folder), "3 ") << "replaced";
    ASSERT_EQ(std::rename(parent.c_str(), (top.path() + "old").c_str()), 0);
    ASSERT_EQ(mkdir(parent.c_str(), 0755), 0);
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    top.Write("p/d/f5", "");
    EXPECT_EQ(Present(*contents, folder), "5 ") << "the folder above replaced";
    EXPECT_EQ(Present(*contents, top.path() + "missing/"), "") << "a folder that is not there";
  }
}

TEST(FolderContentsTest, OnlyAWatchedListingOutlivesItsCheck) {
  test::TempFolder folder;
  for (int i = 0; i < 100; i += 2) folder.Write("f" + std::to_string(i), "");
  ListedFolderContents unwatched;
  ListedFolderContents watched(MakeInotifyWatch());
  for (ListedFolderContents* contents : {&unwatched, &watched}) {
    EXPECT_EQ(Present(*contents, folder.path()), Evens());
    EXPECT_EQ(contents->listed(), 1u);
    contents->BeginCheck();
  }
  EXPECT_EQ(unwatched.listed(), 0u) << "no watch vouches for the folder since";
  EXPECT_EQ(watched.listed(), 1u) << "the folder did not change";
  folder.Write("f1", "");
  watched.BeginCheck();
  EXPECT_EQ(watched.listed(), 0u) << "the watch reported the change";
}

TEST(FolderNamesTest, ReadTellsFoldersAndLinksAndLeavesOutTheDots) {
  test::TempFolder folder;
  folder.Write("file", "");
  ASSERT_EQ(mkdir((folder.path() + "sub").c_str(), 0755), 0);
  ASSERT_EQ(symlink("sub", (folder.path() + "to-sub").c_str()), 0);
  ASSERT_EQ(symlink("file", (folder.path() + "to-file").c_str()), 0);
  std::unique_ptr<FolderNames> names = FolderNames::Read(folder.path());
  ASSERT_TRUE(names);
  std::map<std::string, std::pair<bool, bool>> kinds;
  for (const FolderNames::Entry& e : names->entries()) kinds[std::string(names->NameOf(e))] = {e.isFolder, e.isLink};
  const std::map<std::string, std::pair<bool, bool>> expected = {
      {"file", {false, false}}, {"sub", {true, false}}, {"to-sub", {true, true}}, {"to-file", {false, true}}};
  EXPECT_EQ(kinds, expected);
  EXPECT_FALSE(FolderNames::Read(folder.path() + "missing/"));
  // Indexed, it answers as a lookup on disk does, the dots included.
  names->Index();
  for (const char* name : {"file", "sub", "to-sub", "to-file", ".", ".."}) EXPECT_TRUE(names->Has(name)) << name;
  EXPECT_FALSE(names->Has("missing"));
}

TEST(FolderContentsTest, AKeptListingAnswersTheNextCheckInsteadOfANewListing) {
  for (const Way& way : kWays) {
    if (std::string(way.name) == "the disk") continue;
    SCOPED_TRACE(way.name);
    test::TempFolder top;
    const std::string folder = top.path() + "d/";
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    for (int i = 0; i < 100; i += 2) top.Write("d/f" + std::to_string(i), "");
    ASSERT_EQ(mkdir((folder + "f95").c_str(), 0755), 0);  // a folder holds a name too
    auto made = way.make();
    auto& contents = static_cast<ListedFolderContents&>(*made);
    contents.Keep(folder, FolderNames::Read(folder));
    // Made after the listing was read: the check that answers from that
    // listing does not see it (past the names looked up one by one).
    top.Write("d/f99", "");
    EXPECT_EQ(Present(contents, folder), Evens(-1, 95));
    EXPECT_EQ(Present(contents, folder), Evens(-1, 95) + "99 ") << "the next check lists afresh";
    // A folder put where the kept listing's was is not that folder.
    contents.Keep(folder, FolderNames::Read(folder));
    ASSERT_EQ(std::rename(folder.c_str(), (top.path() + "old").c_str()), 0);
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    top.Write("d/f3", "");
    EXPECT_EQ(Present(contents, folder), "3 ") << "replaced";
  }
}

// A check told it asks about many names of a folder answers from a listing
// at once; one that asks about a few names of a large folder (the rows in
// view) looks each up. Every way answers the same.
TEST(FolderContentsTest, AskingAboutMostNamesUsesTheListingAtOnce) {
  const struct {
    const char* what;
    int files;       // f0, f2, ... of them are present (every even one)
    int asked;       // f0 .. f(asked-1)
    bool kept;       // the scan handed its listing over
    size_t lookups;  // names looked up one by one
  } cases[] = {
      {"every name of a folder whose listing is at hand", 200, 100, true, 0},
      {"an eighth of a listing at hand", 800, 100, true, 0},
      {"a few names of a large listing at hand", 4000, 20, true, 20},
      {"many names, no listing at hand", 200, 100, false, 0},
      {"a few names, no listing at hand", 200, 20, false, 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempFolder top;
    const std::string folder = top.path() + "d/";
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    for (int i = 0; i < c.files; i += 2) top.Write("d/f" + std::to_string(i), "");
    for (int i = 1; i < c.files; i += 2) top.Write("d/g" + std::to_string(i), "");  // the listing's size
    ListedFolderContents contents;
    if (c.kept) contents.Keep(folder, FolderNames::Read(folder));
    contents.BeginCheck();
    contents.WillAsk(folder, static_cast<size_t>(c.asked));
    std::string present, expected;
    for (int i = 0; i < c.asked; ++i) {
      if (contents.Has(folder, "f" + std::to_string(i))) present += std::to_string(i) + " ";
      if (i % 2 == 0) expected += std::to_string(i) + " ";
    }
    EXPECT_EQ(present, expected);
    EXPECT_EQ(contents.lookups(), c.lookups);
  }
}

}  // namespace
}  // namespace velkaro
