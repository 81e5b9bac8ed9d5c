#include "platform/folder_names.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <cstdio>
#include <thread>

#include "platform/folder_probe.h"
#include "support/temp_folder.h"

namespace velkaro {
namespace {

// Long enough after the folder's last change for a listing to be kept.
void LetTheFolderSettle() { std::this_thread::sleep_for(std::chrono::milliseconds(120)); }

TEST(FolderNamesTest, KeptListingFollowsEveryChangeOfTheEntries) {
  test::TempFolder folder;
  folder.Write("a.jpg", "");
  folder.Write("b.jpg", "");
  LetTheFolderSettle();
  auto first = FolderNames::Of(folder.path());
  EXPECT_TRUE(first->Has("a.jpg"));
  EXPECT_FALSE(first->Has("c.jpg"));
  EXPECT_EQ(FolderNames::Of(folder.path()), first) << "an unchanged folder is not listed again";

  struct Change {
    const char* what;
    std::function<void()> make;
    const char* present;
    const char* gone;
  };
  const std::string p = folder.path();
  const Change changes[] = {
      {"created", [&] { folder.Write("c.jpg", ""); }, "c.jpg", ""},
      {"removed", [&] { unlink((p + "a.jpg").c_str()); }, "b.jpg", "a.jpg"},
      {"renamed", [&] { std::rename((p + "b.jpg").c_str(), (p + "d.jpg").c_str()); }, "d.jpg", "b.jpg"},
  };
  for (const Change& change : changes) {
    change.make();
    // Right after a change, and again once it has settled.
    for (int look = 0; look < 2; ++look) {
      auto names = FolderNames::Of(p);
      EXPECT_TRUE(names->Has(change.present)) << change.what;
      if (*change.gone) {
        EXPECT_FALSE(names->Has(change.gone)) << change.what;
      }
      LetTheFolderSettle();
    }
  }
}

TEST(FolderNamesTest, UnreadableFolderHoldsNothing) {
  test::TempFolder folder;
  EXPECT_EQ(FolderNames::Of(folder.path() + "missing/")->size(), 0u);
  folder.Write("file", "");
  EXPECT_EQ(FolderNames::Of(folder.path() + "file")->size(), 0u);
}

TEST(FolderProbeTest, AnswersAlikeBeforeAndAfterItSwitchesToTheListing) {
  test::TempFolder folder;
  for (int i = 0; i < 100; i += 2) folder.Write("f" + std::to_string(i), "");
  FolderProbe probe(folder.path());
  // The first answers come from lookups, the later from the listing.
  for (int round = 0; round < 3; ++round)
    for (int i = 0; i < 100; ++i) ASSERT_EQ(probe.Has("f" + std::to_string(i)), i % 2 == 0) << i;
  EXPECT_FALSE(probe.Has("F0"));
  EXPECT_FALSE(FolderProbe(folder.path() + "missing/").Has("f0"));
}

}  // namespace
}  // namespace velkaro
