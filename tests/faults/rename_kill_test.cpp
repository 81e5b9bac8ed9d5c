// velkaro-cli rename of many files killed (SIGKILL) at random moments, then
// velkaro-cli undo: every file is back under its old name with its own
// content, none lost, none doubled. The names form one long chain (each file
// takes the next one's name), so the order of the moves matters throughout.
// VELKARO_KILL_FILES and VELKARO_KILL_RUNS make the run longer (see README).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "kill_harness.h"
#include "support/temp_folder.h"

namespace velkaro {
namespace {

using namespace test;

// name -> content of every file in the folder.
std::map<std::string, std::string> Disk(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    std::ifstream in(e.path(), std::ios::binary);
    files[e.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

TEST(RenameKilled, UndoBringsEveryFileBack) {
  const int files = FromEnvironment("VELKARO_KILL_FILES", 2000);
  const int runs = FromEnvironment("VELKARO_KILL_RUNS", 12);
  TempFolder root;
  const std::string dir = root / "files/";
  const std::string journal = root / "journal.txt";
  std::filesystem::create_directory(dir);
  for (int i = 1; i <= files; ++i) root.Write("files/" + std::to_string(i) + ".jpg", "file " + std::to_string(i));
  const auto before = Disk(dir);
  ASSERT_EQ(before.size(), static_cast<size_t>(files));
  // Numbering from 2: n.jpg becomes (n+1).jpg, one chain through the whole folder.
  const std::vector<std::string> rename = {"rename", "--journal", journal, "--start", "2", dir};
  const std::vector<std::string> undo = {"undo", "--journal", journal};

  const TimedRun whole = RunTimed(rename);
  ASSERT_EQ(whole.exitCode, 0);
  ASSERT_EQ(Disk(dir).count(std::to_string(files + 1) + ".jpg"), 1u);
  ASSERT_EQ(WaitExit(StartCli(undo)), 0);
  ASSERT_EQ(Disk(dir), before);

  RandomKiller killer(1212, whole.took);
  for (int run = 0; run < runs; ++run) {
    std::filesystem::remove(journal);
    ASSERT_TRUE(killer.StartAndKill(rename));
    auto killed = Disk(dir);
    EXPECT_EQ(killed.size(), before.size()) << "run " << run << ": files lost or doubled by the killed run";
    WaitExit(StartCli(undo));  // exit 1 when some items had not moved yet: they count as failed undos
    auto after = Disk(dir);
    ASSERT_EQ(after.size(), before.size()) << "run " << run;
    ASSERT_TRUE(after == before) << "run " << run << ": not every file is back under its old name";
  }
  std::cout << runs << " runs of " << files << " files killed within " << killer.span().count() / 1000
            << " ms, all undone\n";
}

}  // namespace
}  // namespace velkaro
