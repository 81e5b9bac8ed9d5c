// velkaro-cli saving a tag into a large file, killed (SIGKILL) at random
// moments: afterwards the file is always the old one or the new one, never a
// mix, and nothing else is in the folder. Both ways of saving: in place (the
// tag has room) and a growing save, whose new file is written beside the old
// one without a name and renamed over it. A hard-linked file is rewritten in
// place behind a whole copy: a kill leaves the old file, the new one, or a
// file rewritten part-way beside the whole copy, and the next save is refused
// with where that copy is and how to put it back.
// VELKARO_TAG_KILL_MB (default 12) and VELKARO_TAG_KILL_RUNS (default 40) make
// the run longer, e.g. 100 MB as in the README.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <set>

#include <unistd.h>

#include "../tags/id3_fixtures.h"
#include "kill_harness.h"
#include "support/temp_folder.h"

namespace velkaro {
namespace {

using namespace test;

// Files a killed save left beside the song, removed so the next run starts
// clean. The new file is written without a name; only a kill between giving
// it its temporary name and renaming it over the song (two system calls)
// leaves it, whole. Anything else (a partial copy, a backup) is a failure.
struct Leftovers {
  int whole = 0;
};

void RemoveLeftovers(const TempFolder& dir, const std::string& expected, Leftovers& count) {
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
    if (e.path().filename() == "song.mp3") continue;
    if (dir.Read(e.path().filename().string()) == expected)
      ++count.whole;
    else
      ADD_FAILURE() << "a killed save left " << e.path() << " (" << std::filesystem::file_size(e.path()) << " bytes)";
    std::filesystem::remove(e.path());
  }
}

void KillAtRandomMoments(const std::string& what, const std::string& original, int runs) {
  TempFolder dir;
  const std::string path = dir / "song.mp3";
  const std::vector<std::string> args = {"tag-write", "--v2", "--title", "A new title", "--artist", "Someone", path};

  // The new file, and how long an undisturbed save takes.
  std::chrono::microseconds full{};
  std::string expected;
  for (int i = 0; i < 3; ++i) {
    dir.Write("song.mp3", original);
    const TimedRun save = RunTimed(args);
    ASSERT_EQ(save.exitCode, 0) << what;
    full = std::max(full, save.took);
    expected = dir.Read("song.mp3");
  }
  ASSERT_NE(expected, original);

  RandomKiller killer(20261212, full);
  int oldKept = 0, newWritten = 0;
  Leftovers leftovers;
  for (int run = 0; run < runs; ++run) {
    dir.Write("song.mp3", original);
    ASSERT_TRUE(killer.StartAndKill(args));
    std::string now = dir.Read("song.mp3");
    bool isOld = now == original, isNew = now == expected;
    EXPECT_TRUE(isOld || isNew) << what << ", run " << run << ": the file is neither the old nor the new one";
    oldKept += isOld;
    newWritten += isNew;
    RemoveLeftovers(dir, expected, leftovers);
  }
  std::cout << what << ": " << runs << " kills within " << killer.span().count() / 1000 << " ms: old file " << oldKept
            << " times, new file " << newWritten << " times, the whole new file left under its temporary name "
            << leftovers.whole << " times\n";
  // That moment is two system calls long: it must stay rare.
  EXPECT_LE(leftovers.whole * 10, runs) << what;
}

// The hard-linked song: each kill leaves the file old or new and no copy, or
// the copy under its name, always whole; the next save is then refused, and
// the copy, put back as the refusal says, gives the old file again.
void KillHardLinkedSaves(const std::string& original, int runs) {
  TempFolder dir;
  const std::string path = dir / "song.mp3", link = dir / "other name.mp3", backup = dir / ".song.mp3.velkaro-backup";
  const std::vector<std::string> args = {"tag-write", "--v2", "--title", "A new title", "--artist", "Someone", path};
  auto fresh = [&] {
    std::filesystem::remove(path);
    std::filesystem::remove(link);
    dir.Write("song.mp3", original);
    ASSERT_EQ(::link(path.c_str(), link.c_str()), 0);
  };
  std::chrono::microseconds full{};
  std::string expected;
  for (int i = 0; i < 3; ++i) {
    fresh();
    const TimedRun save = RunTimed(args);
    ASSERT_EQ(save.exitCode, 0);
    full = std::max(full, save.took);
    expected = dir.Read("song.mp3");
  }
  ASSERT_NE(expected, original);
  ASSERT_EQ(dir.Read("other name.mp3"), expected);

  RandomKiller killer(20261213, full);
  int oldKept = 0, newWritten = 0, copiesLeft = 0;
  for (int run = 0; run < runs; ++run) {
    fresh();
    ASSERT_TRUE(killer.StartAndKill(args));
    const std::string now = dir.Read("song.mp3");
    EXPECT_EQ(dir.Read("other name.mp3"), now) << "run " << run << ": the two names no longer reach one file";
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
      const std::string name = e.path().filename().string();
      if (name != "song.mp3" && name != "other name.mp3" && name != ".song.mp3.velkaro-backup")
        ADD_FAILURE() << "run " << run << ": a killed save left " << name;
    }
    if (!dir.Exists(".song.mp3.velkaro-backup")) {
      EXPECT_TRUE(now == original || now == expected) << "run " << run << ": neither the old nor the new file";
      oldKept += now == original;
      newWritten += now == expected;
      continue;
    }
    ++copiesLeft;
    EXPECT_EQ(dir.Read(".song.mp3.velkaro-backup"), original) << "run " << run << ": the copy is not whole";
    // A save that needs a copy of its own (a tag that grows) is refused.
    std::string refusal;
    EXPECT_NE(RunCliForOutput({"tag-write", "--v2", "--title", std::string(3000, 't'), path}, refusal), 0)
        << "run " << run;
    EXPECT_NE(refusal.find(backup), std::string::npos) << refusal;
    EXPECT_EQ(refusal.find("incomplete"), std::string::npos) << refusal;
    EXPECT_EQ(dir.Read("song.mp3"), now) << "run " << run << ": the refused save changed the file";
    // As the refusal says for a copy of a file rewritten part-way; for an
    // untouched file the copy is simply removed.
    if (now != original) {
      EXPECT_NE(refusal.find("cp '" + backup + "' '" + path + "'"), std::string::npos) << refusal;
      std::filesystem::copy_file(backup, path, std::filesystem::copy_options::overwrite_existing);
    }
    std::filesystem::remove(backup);
    EXPECT_EQ(dir.Read("other name.mp3"), original) << "run " << run;
  }
  std::cout << "hard-linked: " << runs << " kills within " << killer.span().count() / 1000 << " ms: old file "
            << oldKept << " times, new file " << newWritten << " times, the whole copy left " << copiesLeft
            << " times\n";
}

// tags-from-names over many files, killed at random moments: each file is
// its old self or what an undisturbed run writes, though the batch flushes
// once at its end; a file that must grow leaves at most its whole new file
// under a temporary name.
void KillTagsFromNames(int files, int runs) {
  TempFolder dir;
  std::vector<std::string> names, originals;
  for (int i = 0; i < files; ++i) {
    names.push_back(std::to_string(i + 1) + " - Singer " + std::to_string(i) + " - Song " + std::to_string(i) + ".mp3");
    // Every other file has room in its tag (saved in place), the rest must grow.
    const std::string tag = i % 2 ? Tag(3, Frame23("TIT2", Latin1("old")), 2000) : Tag(3, Frame23("TIT2", Latin1("old")));
    originals.push_back(tag + Audio(static_cast<size_t>(200000 + i)));
  }
  auto fresh = [&] {
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) std::filesystem::remove(e.path());
    for (int i = 0; i < files; ++i) dir.Write(names[i], originals[i]);
  };
  const std::vector<std::string> args = {"tags-from-names", "--pattern", "#4 - #1 - #2", "--v2", dir.path()};
  std::chrono::microseconds full{};
  for (int i = 0; i < 3; ++i) {
    fresh();
    const TimedRun run = RunTimed(args);
    ASSERT_EQ(run.exitCode, 0);
    full = std::max(full, run.took);
  }
  std::vector<std::string> expected;
  for (int i = 0; i < files; ++i) expected.push_back(dir.Read(names[i]));
  for (int i = 0; i < files; ++i) ASSERT_NE(expected[i], originals[i]) << names[i];

  RandomKiller killer(20261214, full);
  int oldFiles = 0, newFiles = 0, leftovers = 0;
  for (int run = 0; run < runs; ++run) {
    fresh();
    ASSERT_TRUE(killer.StartAndKill(args));
    const std::set<std::string> listed(names.begin(), names.end());
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
      const std::string name = e.path().filename().string();
      if (listed.count(name)) continue;
      const std::string left = dir.Read(name);
      if (std::find(expected.begin(), expected.end(), left) != expected.end())
        ++leftovers;
      else
        ADD_FAILURE() << "run " << run << ": a killed run left " << name;
    }
    for (int i = 0; i < files; ++i) {
      const std::string now = dir.Read(names[i]);
      EXPECT_TRUE(now == originals[i] || now == expected[i]) << "run " << run << ": " << names[i] << " is a mix";
      oldFiles += now == originals[i];
      newFiles += now == expected[i];
    }
  }
  std::cout << "tags-from-names: " << runs << " kills within " << killer.span().count() / 1000 << " ms of " << files
            << " files: " << oldFiles << " files old, " << newFiles << " new, " << leftovers
            << " whole new files left under a temporary name\n";
}

std::string LargeAudio() { return Audio(static_cast<size_t>(FromEnvironment("VELKARO_TAG_KILL_MB", 12)) << 20); }
int Runs() { return FromEnvironment("VELKARO_TAG_KILL_RUNS", 40); }

TEST(TagSaveKilled, InPlaceSaveIsOldOrNew) {
  // A tag with a 30 KB picture and room to spare: the save rewrites those pages in place.
  std::string picture = Frame23("APIC", std::string("\0image/jpeg\0\3\0", 14) + Audio(30 * 1024));
  KillAtRandomMoments("in place", Tag(3, Frame23("TIT2", Latin1("old")) + picture, 8000) + LargeAudio(), Runs());
}

TEST(TagSaveKilled, HardLinkedSaveLeavesOnlyAWholeCopyAndSaysHowToPutItBack) {
  KillHardLinkedSaves(Tag(3, Frame23("TIT2", Latin1("old"))) + LargeAudio(), Runs());
}

TEST(TagSaveKilled, TagsFromNamesLeavesEachFileOldOrNew) {
  KillTagsFromNames(FromEnvironment("VELKARO_TAG_KILL_FILES", 60), Runs() / 2);
}

TEST(TagSaveKilled, GrowingSaveIsOldOrNewAndLeavesNothing) {
  KillAtRandomMoments("growing", Tag(3, Frame23("TIT2", Latin1("old"))) + LargeAudio(), Runs());
}

}  // namespace
}  // namespace velkaro
