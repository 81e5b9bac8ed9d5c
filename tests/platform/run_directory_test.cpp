#include "platform/run_directory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/file_system.h"
#include "support/temp_folder.h"

namespace velkaro {
namespace {

using test::TempFolder;

TEST(RunDirectory, IsTheFolderOfThisProgram) {
  std::string dir = RunDirectory();
  ASSERT_FALSE(dir.empty());
  EXPECT_EQ(dir.back(), '/');
  EXPECT_TRUE(IsExistingFolder(dir));
}

TEST(SettingsDirectory, WritableRunDirectoryIsUsed) {
  TempFolder run;
  EXPECT_EQ(ChooseSettingsDirectory(run.path(), nullptr, "/x", "/home/u"), run.path());
}

TEST(SettingsDirectory, ReadOnlyRunDirectoryFallsBackToXdgConfig) {
  if (geteuid() == 0) GTEST_SKIP() << "root can write anywhere";
  TempFolder run, config;
  chmod(run.path().c_str(), 0555);
  EXPECT_EQ(ChooseSettingsDirectory(run.path(), nullptr, config.path().c_str(), "/h"), config / "velkaro/");
  EXPECT_TRUE(IsExistingFolder(config / "velkaro"));
}

TEST(SettingsDirectory, MissingRunDirectoryFallsBackToHomeConfig) {
  TempFolder home;
  EXPECT_EQ(ChooseSettingsDirectory("/no/such/dir/", nullptr, nullptr, home.path().c_str()),
            home / ".config/velkaro/");
  EXPECT_TRUE(IsExistingFolder(home / ".config/velkaro"));
}

TEST(SettingsDirectory, OverrideWins) {
  TempFolder run, other;
  EXPECT_EQ(ChooseSettingsDirectory(run.path(), (other / "s").c_str(), nullptr, nullptr), other / "s/");
}

TEST(JoinPath, PutsOneSlashBetween) {
  EXPECT_EQ(JoinPath("/a/", "b"), "/a/b");
  EXPECT_EQ(JoinPath("/a", "b"), "/a/b");
  EXPECT_EQ(JoinPath("/", "config.ini"), "/config.ini");
}

}  // namespace
}  // namespace velkaro
