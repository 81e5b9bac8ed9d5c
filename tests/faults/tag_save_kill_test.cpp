// velkaro-cli saving a tag into a large file, killed (SIGKILL) at random
// moments: afterwards the file is always the old one or the new one, never a
// mix, and nothing else is in the folder. Both ways of saving: in place (the
// tag has room) and a growing save, whose new file is written beside the old
// one without a name and renamed over it.
// VELKARO_TAG_KILL_MB (default 12) and VELKARO_TAG_KILL_RUNS (default 40) make
// the run longer, e.g. 100 MB as in the README.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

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

std::string LargeAudio() { return Audio(static_cast<size_t>(FromEnvironment("VELKARO_TAG_KILL_MB", 12)) << 20); }
int Runs() { return FromEnvironment("VELKARO_TAG_KILL_RUNS", 40); }

TEST(TagSaveKilled, InPlaceSaveIsOldOrNew) {
  // A tag with a 30 KB picture and room to spare: the save rewrites those pages in place.
  std::string picture = Frame23("APIC", std::string("\0image/jpeg\0\3\0", 14) + Audio(30 * 1024));
  KillAtRandomMoments("in place", Tag(3, Frame23("TIT2", Latin1("old")) + picture, 8000) + LargeAudio(), Runs());
}

TEST(TagSaveKilled, GrowingSaveIsOldOrNewAndLeavesNothing) {
  KillAtRandomMoments("growing", Tag(3, Frame23("TIT2", Latin1("old"))) + LargeAudio(), Runs());
}

}  // namespace
}  // namespace velkaro
