// velkaro-cli rename of many files killed (SIGKILL) at random moments, then
// velkaro-cli undo: every file is back under its old name with its own
// content, none lost, none doubled. The names form one long chain (each file
// takes the next one's name), so the order of the moves matters throughout. The
// undo's rows and exit status are checked too: rows the run never reached are
// told apart, with their reason, and are no failures.
// VELKARO_KILL_FILES and VELKARO_KILL_RUNS make the run longer (see README).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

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

// What an undo's JSON rows say, counted by outcome.
struct UndoRows {
  int undone = 0, skipped = 0, other = 0;
  int skippedWithoutReason = 0;  // a row left alone must say why
  int undoneWithReason = 0;
};

UndoRows ReadUndoRows(const std::string& path) {
  UndoRows rows;
  std::ifstream in(path);
  const std::string notReached = "\"reason\":\"未执行：上次更名在此之前中断\",\"code\":\"not-reached\"";
  for (std::string line; std::getline(in, line);) {
    if (line.find("\"outcome\":\"undone\"") != std::string::npos) {
      ++rows.undone;
      if (line.find("\"reason\":\"\"") == std::string::npos) ++rows.undoneWithReason;
    } else if (line.find("\"outcome\":\"skipped\"") != std::string::npos) {
      ++rows.skipped;
      if (line.find(notReached) == std::string::npos) ++rows.skippedWithoutReason;
    } else {
      ++rows.other;
    }
  }
  return rows;
}

// How many files a killed run moved: those no longer under their old name.
int MovedFiles(const std::map<std::string, std::string>& before, const std::map<std::string, std::string>& now) {
  int moved = 0;
  for (const auto& [name, content] : now) {
    auto it = before.find(name);
    moved += it == before.end() || it->second != content;
  }
  return moved;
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
  const std::string rowsPath = root / "undo-rows.json";
  std::vector<std::string> undoJson = undo;
  undoJson.push_back("--json");
  int cutOffRuns = 0;
  for (int run = 0; run < runs; ++run) {
    std::filesystem::remove(journal);
    ASSERT_TRUE(killer.StartAndKill(rename));
    auto killed = Disk(dir);
    EXPECT_EQ(killed.size(), before.size()) << "run " << run << ": files lost or doubled by the killed run";
    const int moved = MovedFiles(before, killed);
    const bool journalWritten = std::filesystem::exists(journal);
    const int exitCode = WaitExit(StartCli(undoJson, rowsPath));
    const UndoRows rows = ReadUndoRows(rowsPath);
    if (!journalWritten) {
      // Killed before its journal was written: it moved nothing, and there is nothing to undo.
      EXPECT_EQ(moved, 0) << "run " << run;
      EXPECT_EQ(exitCode, 1) << "run " << run;
      EXPECT_EQ(rows.undone + rows.skipped + rows.other, 0) << "run " << run;
    } else {
      // Every moved file came back: exit 0. The rows it never reached are
      // told apart, with their reason, and are no failures.
      EXPECT_EQ(exitCode, 0) << "run " << run;
      EXPECT_EQ(rows.undone, moved) << "run " << run;
      EXPECT_EQ(rows.skipped, files - moved) << "run " << run;
      EXPECT_EQ(rows.other, 0) << "run " << run;
      EXPECT_EQ(rows.skippedWithoutReason, 0) << "run " << run;
      EXPECT_EQ(rows.undoneWithReason, 0) << "run " << run;
      cutOffRuns += rows.skipped > 0;
    }
    auto after = Disk(dir);
    ASSERT_EQ(after.size(), before.size()) << "run " << run;
    ASSERT_TRUE(after == before) << "run " << run << ": not every file is back under its old name";
  }
  std::filesystem::remove(rowsPath);
  std::cout << runs << " runs of " << files << " files killed within " << killer.span().count() / 1000
            << " ms, all undone; " << cutOffRuns << " cut off part-way\n";
}

}  // namespace
}  // namespace velkaro
