/*
 * Tests how the program finds its own folder and where it keeps settings and the journal.
 * ChooseSettingsPlaces takes the run folder and a PlaceEnvironment. A copy that is not installed
 * keeps both beside the program. For an installed copy, an override holds both; otherwise the
 * absolute XDG config and state homes are used, then folders under home, then a private folder
 * named after the effective user id in the temporary root. New folders under home get mode 0700,
 * and the note is filled only when a planted folder had to be passed over.
 */
#include "platform/run_directory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/file_system.h"
#include "support/temp_folder.h"

namespace velkaro {
namespace {

using test::TempFolder;

// The run folder ends in a slash so names can be appended to it directly.
TEST(RunDirectory, IsTheFolderOfThisProgram) {
  std::string dir = RunDirectory();
  ASSERT_FALSE(dir.empty());
  EXPECT_EQ(dir.back(), '/');
  EXPECT_TRUE(IsExistingFolder(dir));
}

// Where each kind of copy keeps config.ini/dir.txt and the journal.
TEST(SettingsPlaces, FollowTheKindOfCopy) {
  TempFolder t;
  MakeFolders(t / "build/src/cli");
  MakeFolders(t / "prefix/bin");
  MakeFolders(t / "portable");
  struct Case {
    std::string run;
    bool installed;
  } cases[] = {
      {t / "build/src/cli/", false},                           // a build tree
      {t / "portable/", false},                                // an unpacked copy in a folder of its own
      {t / "prefix/bin/", true},                               // cmake --install --prefix ~/.local, /usr/bin ...
      {t / "prefix/bin", true},      {"/no/such/dir/", true},  // cannot be written
  };
  // A writable build or unpacked folder is not installed. A bin folder is installed, with or
  // without its slash and even when writable, and so is a folder that does not exist.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.run);
    EXPECT_EQ(IsInstalledCopy(c.run), c.installed);
    PlaceEnvironment env;
    std::string config = t / "cfg", state = t / "st";
    // env keeps raw pointers into config and state; these stay valid because both strings live for
    // the whole iteration.
    env.configHome = config.c_str();
    env.stateHome = state.c_str();
    env.home = "/nonexistent-home";
    SettingsPlaces places = ChooseSettingsPlaces(c.run, env);
    std::string beside = c.run.back() == '/' ? c.run : c.run + "/";
    EXPECT_EQ(places.settings, c.installed ? t / "cfg/velkaro/" : beside);
    EXPECT_EQ(places.journal, c.installed ? t / "st/velkaro/" : beside);
    EXPECT_EQ(places.note, "");
  }
}

TEST(SettingsPlaces, ReadOnlyRunDirectoryIsAnInstalledCopy) {
  // Permission bits do not stop root, so the read-only case would not hold.
  if (geteuid() == 0) GTEST_SKIP() << "root can write anywhere";
  TempFolder run, home;
  // Mode 0555 makes the run folder unwritable, so it counts as installed; with no XDG homes set,
  // the folders under home are used and made.
  chmod(run.path().c_str(), 0555);
  PlaceEnvironment env;
  env.home = home.path().c_str();
  SettingsPlaces places = ChooseSettingsPlaces(run.path(), env);
  EXPECT_EQ(places.settings, home / ".config/velkaro/");
  EXPECT_EQ(places.journal, home / ".local/state/velkaro/");
  EXPECT_TRUE(IsExistingFolder(home / ".config/velkaro"));
  EXPECT_TRUE(IsExistingFolder(home / ".local/state/velkaro"));
}

TEST(SettingsPlaces, RelativeXdgFoldersAreIgnored) {
  TempFolder prefix, home;
  MakeFolders(prefix / "bin");
  PlaceEnvironment env;
  // Relative values are skipped as if unset, so the home fallback applies.
  env.configHome = "relative/config";
  env.stateHome = "state";
  env.home = home.path().c_str();
  SettingsPlaces places = ChooseSettingsPlaces(prefix / "bin/", env);
  EXPECT_EQ(places.settings, home / ".config/velkaro/");
  EXPECT_EQ(places.journal, home / ".local/state/velkaro/");
}

TEST(SettingsPlaces, NewFoldersAreTheUsersAlone) {
  TempFolder prefix, home;
  MakeFolders(prefix / "bin");
  PlaceEnvironment env;
  env.home = home.path().c_str();
  ChooseSettingsPlaces(prefix / "bin/", env);
  for (const char* folder : {".config/velkaro", ".local/state/velkaro"}) {
    struct stat st {};
    ASSERT_EQ(stat((home / folder).c_str(), &st), 0) << folder;
    // Mode 0700: only the owner may read, write or enter.
    EXPECT_EQ(st.st_mode & 0777, 0700u) << folder;
  }
}

TEST(SettingsPlaces, OverrideHoldsEverything) {
  TempFolder prefix, other;
  MakeFolders(prefix / "bin");
  std::string override = other / "s";
  PlaceEnvironment env;
  // The override wins over configHome, and its folder is made if missing.
  env.override = override.c_str();
  env.configHome = "/x";
  SettingsPlaces places = ChooseSettingsPlaces(prefix / "bin/", env);
  EXPECT_EQ(places.settings, other / "s/");
  EXPECT_EQ(places.journal, other / "s/");
  EXPECT_TRUE(IsExistingFolder(other / "s"));
}

// No usable home: a folder of this user's in the temporary root, never one
// that someone else made or could enter.
TEST(SettingsPlaces, WithoutAHomeAPrivateTemporaryFolder) {
  TempFolder prefix, t, tmp;
  MakeFolders(prefix / "bin");
  // Folders that cannot be made, even by root: their parent is a file.
  std::string config = t.Write("file", "") + "/config", state = t / "file/state";
  PlaceEnvironment env;
  env.configHome = config.c_str();
  env.stateHome = state.c_str();
  // With no home set and neither XDG folder makeable, the temporary root is the last choice.
  env.tempRoot = tmp.path();
  SettingsPlaces places = ChooseSettingsPlaces(prefix / "bin/", env);
  // For effective user id 1000, this is tmp/velkaro-1000/.
  std::string own = tmp / ("velkaro-" + std::to_string(geteuid()) + "/");
  EXPECT_EQ(places.settings, own);
  EXPECT_EQ(places.journal, own);
  EXPECT_EQ(places.note, "");
  EXPECT_TRUE(IsPrivateFolder(own));
}

TEST(SettingsPlaces, APlantedTemporaryFolderIsNotUsed) {
  TempFolder prefix, t, tmp;
  MakeFolders(prefix / "bin");
  std::string planted = tmp / ("velkaro-" + std::to_string(geteuid()));
  ASSERT_EQ(mkdir(planted.c_str(), 0777), 0);
  // mkdir's mode is masked by the umask, so chmod is what reliably sets the open bits.
  chmod(planted.c_str(), 0777);  // as another user would leave it open
  std::string config = t.Write("file", "") + "/config", state = t / "file/state";
  PlaceEnvironment env;
  env.configHome = config.c_str();
  env.stateHome = state.c_str();
  env.tempRoot = tmp.path();
  SettingsPlaces places = ChooseSettingsPlaces(prefix / "bin/", env);
  EXPECT_NE(places.settings, planted + "/");
  // An rfind at position 0 tests for a prefix: a different folder inside the temporary root is
  // chosen instead.
  EXPECT_EQ(places.settings.rfind(tmp / "velkaro-", 0), 0u) << places.settings;
  EXPECT_TRUE(IsPrivateFolder(places.settings));
  EXPECT_EQ(places.journal, places.settings);
  // The note reports that the expected folder was passed over.
  EXPECT_NE(places.note, "");
}

TEST(IsPrivateFolder, RefusesWhatIsNotTheUsersAlone) {
  TempFolder t;
  // A path with nothing at it passes.
  EXPECT_TRUE(IsPrivateFolder(t / "fresh"));
  ASSERT_EQ(mkdir((t / "open").c_str(), 0700), 0);
  // Being readable by others is enough to be refused.
  chmod((t / "open").c_str(), 0755);
  EXPECT_FALSE(IsPrivateFolder(t / "open"));
  ASSERT_EQ(symlink((t / "fresh").c_str(), (t / "link").c_str()), 0);
  // A link is refused even when it points at a folder that passes.
  EXPECT_FALSE(IsPrivateFolder(t / "link"));
  t.Write("file", "x");
  EXPECT_FALSE(IsPrivateFolder(t / "file"));
  // Closed to others but made by someone else: only root can set that up here.
  if (geteuid() == 0) {
    ASSERT_EQ(mkdir((t / "theirs").c_str(), 0700), 0);
    // Hands the folder to another user id, which only root may do.
    ASSERT_EQ(chown((t / "theirs").c_str(), 65534, 65534), 0);
    EXPECT_FALSE(IsPrivateFolder(t / "theirs"));
  }
}

TEST(JoinPath, PutsOneSlashBetween) {
  // Whether or not the folder has a trailing slash, exactly one slash separates the parts.
  EXPECT_EQ(JoinPath("/a/", "b"), "/a/b");
  EXPECT_EQ(JoinPath("/a", "b"), "/a/b");
  EXPECT_EQ(JoinPath("/", "config.ini"), "/config.ini");
}

}  // namespace
}  // namespace velkaro
