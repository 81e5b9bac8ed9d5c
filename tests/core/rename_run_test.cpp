/*
 * Tests the rename run and its undo: RenameItems moves each listed row to its new name, ordering
 * chains and cycles and recording every move in an UndoJournal; ReverseRun uses that journal and
 * the disk to put files back; LoadJournal reads a journal file a run wrote. Fixture holds a
 * temporary folder, a list and a journal: Set creates the files holding their own names, lists
 * them and gives each a new name, and Run calls RenameItems with an optional journal path that is
 * not required. Disk snapshots the folder as name to content, so each content shows which original
 * now has that name. Some tests need root or the immutable flag and skip without them; one forks a
 * child and kills it mid-run.
 */
#include "core/rename_run.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <map>

#include "core/journal_builder.h"
#include "platform/file_system.h"
#include "support/gb.h"
#include "support/list_of.h"
#include "support/temp_folder.h"

namespace velkaro {
namespace {

using test::TempFolder;

// name -> content of every entry in the folder; each file starts out holding its own name.
std::map<std::string, std::string> Disk(const TempFolder& dir) {
  // Subfolders are recorded as "<folder>", so a journal folder made inside the test folder shows
  // up in snapshots and tests erase it.
  std::map<std::string, std::string> files;
  auto entries = ListFolder(dir.path());
  for (const DirEntry& e : *entries) files[e.name] = e.isFolder ? "<folder>" : dir.Read(e.name);
  return files;
}

struct Fixture {
  TempFolder dir;
  RenameList list;
  UndoJournal journal;

  // Lists the files (created holding their own name unless absent from disk)
  // and gives each its new name.
  void Set(const std::vector<std::pair<std::string, std::string>>& renames,
           const std::vector<std::string>& outsiders = {}) {
    std::vector<FileOnDisk> files;
    for (const auto& [from, to] : renames) {
      // A name already on disk is not rewritten, so listing the same source twice gives two rows
      // for one file.
      if (!dir.Exists(from)) dir.Write(from, from);
      files.push_back(test::FileAt(dir.path(), from));
    }
    for (const auto& o : outsiders) dir.Write(o, o);
    list.Append(files);
    // Rows are appended in the order given, so row i gets the i-th new name.
    for (size_t i = 0; i < renames.size(); ++i) list.SetNewName(static_cast<int>(i), renames[i].second);
  }
  // An empty path runs with no journal file; false means the run may go ahead without one.
  RunResult Run(const std::string& journalPath = "") { return RenameItems(list, journal, {journalPath, false}); }
  std::vector<RunStatus> Marks() const {
    std::vector<RunStatus> out;
    for (int r = 0; r < list.count(); ++r) out.push_back(list.item(r).status);
    return out;
  }
};

// Short names for the status marks in the tables below.
constexpr RunStatus OK = RunStatus::Renamed;
constexpr RunStatus NO = RunStatus::RenameFailed;

TEST(RenameItems, OrdersChainsAndCyclesAndFailsWhatCannotMove) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> renames;
    std::vector<std::string> outsiders;
    std::vector<RunStatus> marks;
    std::map<std::string, std::string> disk;  // name -> original name of its content
  };
  // Each disk map reads name to original: in "chain", 2.jpg holding 1.jpg's content and 3.jpg
  // holding 2.jpg's shows that 2.jpg moved before 1.jpg took its name. In "a row keeping its
  // name", b given b keeps b, so a cannot take it even though a is listed first.
  const std::vector<Case> cases = {
      {"chain", {{"1.jpg", "2.jpg"}, {"2.jpg", "3.jpg"}}, {}, {OK, OK}, {{"2.jpg", "1.jpg"}, {"3.jpg", "2.jpg"}}},
      {"chain listed backwards",
       {{"3", "4"}, {"1", "2"}, {"2", "3"}},
       {},
       {OK, OK, OK},
       {{"2", "1"}, {"3", "2"}, {"4", "3"}}},
      {"swap", {{"a", "b"}, {"b", "a"}}, {}, {OK, OK}, {{"a", "b"}, {"b", "a"}}},
      {"three-cycle plus a chain into it is impossible, so a cycle beside a chain",
       {{"a", "b"}, {"b", "c"}, {"c", "a"}, {"x", "y"}, {"w", "x"}},
       {},
       {OK, OK, OK, OK, OK},
       {{"a", "c"}, {"b", "a"}, {"c", "b"}, {"x", "w"}, {"y", "x"}}},
      {"name held by a file outside the run",
       {{"a", "keep"}, {"b", "c"}},
       {"keep"},
       {NO, OK},
       {{"a", "a"}, {"keep", "keep"}, {"c", "b"}}},
      {"chain ending on an outside file fails whole",
       {{"1", "2"}, {"2", "3"}},
       {"3"},
       {NO, NO},
       {{"1", "1"}, {"2", "2"}, {"3", "3"}}},
      {"two items given one name: the first wins",
       {{"a", "same"}, {"b", "same"}},
       {},
       {OK, NO},
       {{"same", "a"}, {"b", "b"}}},
      {"a row keeping its name holds it against an earlier row",
       {{"a", "b"}, {"b", "b"}},
       {},
       {NO, OK},
       {{"a", "a"}, {"b", "b"}}},
      {"invalid names fail before the disk is touched",
       {{"a", ""}, {"b", "."}, {"c", ".."}, {"d", "x/y"}, {"e", "ok"}},
       {},
       {NO, NO, NO, NO, OK},
       {{"a", "a"}, {"b", "b"}, {"c", "c"}, {"d", "d"}, {"ok", "e"}}},
      {"the same file listed twice moves once", {{"a", "b"}, {"a", "c"}}, {}, {OK, NO}, {{"b", "a"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    f.Set(c.renames, c.outsiders);
    RunResult r = f.Run();
    EXPECT_EQ(f.Marks(), c.marks);
    int ok = 0;
    // Successes must equal the OK marks, while count covers every row, failed ones included.
    for (RunStatus m : c.marks) ok += m == OK;
    EXPECT_EQ(r.successes, ok);
    EXPECT_EQ(r.count, static_cast<int>(c.renames.size()));
    EXPECT_EQ(Disk(f.dir), c.disk);
  }
}

TEST(RenameItems, RowsShowTheOutcome) {
  Fixture f;
  // Both rows want b.txt: the first wins, the second fails.
  f.Set({{"a.txt", "b.txt"}, {"c.txt", "b.txt"}});
  f.list.RefreshRows(kRefreshNewNames, 0, -1);
  f.Run();
  EXPECT_EQ(f.list.item(0).oldName(), "b.txt");
  EXPECT_EQ(f.list.item(0).diskName, "b.txt");
  EXPECT_EQ(f.list.newNameCell(0), "");  // a success keeps what column 1 showed
  EXPECT_EQ(f.list.item(1).oldName(), "c.txt");
  EXPECT_EQ(f.list.newNameCell(1), "b.txt");  // a failure shows the name it could not take
}

TEST(RenameItems, ChineseNamesReachTheDiskAsUtf8) {
  Fixture f;
  f.Set({{"歌.mp3", ""}});
  f.list.SetNewName(0, Gb("新歌.mp3"));
  f.Run();
  EXPECT_EQ(f.Marks(), std::vector<RunStatus>{OK});
  EXPECT_TRUE(f.dir.Exists("新歌.mp3"));
  EXPECT_EQ(f.list.item(0).oldName(), Gb("新歌.mp3"));
}

TEST(RenameItems, NamesOfOtherBytesOnDiskAmongPlainOnesEachReachTheirFile) {
  Fixture f;
  // A swap of two Chinese names, a chain a to b to c, and two rows given the same name: c is
  // listed first, so x fails.
  f.Set({{"甲", Gb("乙")},
         {"a", "b"},
         {"乙", Gb("甲")},
         {"b", "c"},
         {"长", Gb("长长长长长长长长长长.txt")},
         {"c", Gb("丁")},
         {"x", Gb("丁")}});
  f.Run();
  EXPECT_EQ(f.Marks(), (std::vector<RunStatus>{OK, OK, OK, OK, OK, OK, NO}));
  EXPECT_EQ(Disk(f.dir), (std::map<std::string, std::string>{{"乙", "甲"},
                                                             {"甲", "乙"},
                                                             {"b", "a"},
                                                             {"c", "b"},
                                                             {"长长长长长长长长长长.txt", "长"},
                                                             {"丁", "c"},
                                                             {"x", "x"}}));
  ASSERT_EQ(f.journal.items.size(), 7u);
  // The journal keeps the full new name of row 4.
  EXPECT_EQ(f.journal.After(4), "长长长长长长长长长长.txt");
}

TEST(RenameItems, VanishedFilesFailAndFreeTheirNames) {
  Fixture f;
  f.Set({{"1", "2"}, {"2", "3"}, {"a", "b"}, {"b", "a"}});
  unlink((f.dir / "2").c_str());
  unlink((f.dir / "a").c_str());
  f.Run();
  // 2 has gone, so 1 may take its name; in the swap, b takes a's free name.
  EXPECT_EQ(f.Marks(), (std::vector<RunStatus>{OK, NO, NO, OK}));
  // 3 never appears because 2 vanished before it could move.
  EXPECT_EQ(Disk(f.dir), (std::map<std::string, std::string>{{"2", "1"}, {"a", "b"}}));
}

TEST(RenameItems, FileSystemRefusalFailsTheRowAndTheRunGoesOn) {
  // /proc refuses every move, read-only or not, whoever runs the test.
  Fixture f;
  f.Set({{"x", "y"}});
  f.list.Append({test::FileAt("/proc/self/", "comm")});
  f.list.SetNewName(1, "renamed");
  f.Run();
  EXPECT_EQ(f.Marks(), (std::vector<RunStatus>{OK, NO}));
}

// Makes a folder refuse changes: by its mode, or for root (whom modes do not
// stop) by the immutable flag. False when neither is possible here.
bool SetImmutable(const std::string& path, bool immutable) {
  // The flag ioctls need a descriptor; a read-only open works on a folder as well as a file.
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK);
  if (fd < 0) return false;
  int flags = 0;
  // Reads the current flags and sets or clears only the immutable bit, keeping the rest; false if
  // either ioctl fails, for example on a file system without these flags or without the right to
  // change them.
  bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  flags = immutable ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
  ok = ok && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  close(fd);
  return ok;
}

bool SetFolderReadOnly(const std::string& folder, bool readOnly) {
  // For other users, mode 0555 removes write permission on the folder, so no entry in it can be
  // created, removed or renamed; 0755 gives it back.
  if (geteuid() != 0) return chmod(folder.c_str(), readOnly ? 0555 : 0755) == 0;
  return SetImmutable(folder, readOnly);
}

TEST(RenameItems, ReadOnlyFolderFailsEveryRow) {
  Fixture f;
  f.Set({{"a", "b"}, {"b", "a"}, {"c", "d"}});
  if (!SetFolderReadOnly(f.dir.path(), true)) GTEST_SKIP() << "cannot make a folder read-only here";
  f.Run();
  // Writes are allowed again before checking, so the folder is not left read-only whatever the
  // checks find.
  SetFolderReadOnly(f.dir.path(), false);
  EXPECT_EQ(f.Marks(), (std::vector<RunStatus>{NO, NO, NO}));
  EXPECT_EQ(Disk(f.dir), (std::map<std::string, std::string>{{"a", "a"}, {"b", "b"}, {"c", "c"}}));
}

TEST(RenameItems, CycleThatCannotCloseBringsItsFirstFileBack) {
  // a <-> b, where b cannot be moved: a waits under a temporary name for a
  // name that never comes free, and must not be left there.
  Fixture f;
  f.Set({{"a", "b"}, {"b", "a"}, {"c", "d"}});
  // Only root can set the immutable flag, and b must refuse to move while its folder stays
  // writable.
  if (geteuid() != 0 || !SetImmutable(f.dir.path() + "b", true))
    GTEST_SKIP() << "needs root and the immutable flag to make one file unmovable";
  // The journal is kept in the test folder, so its file and lock are erased from the snapshots
  // below.
  f.Run(f.dir.path() + "journal");
  SetImmutable(f.dir.path() + "b", false);
  // a and b both fail and a is back under its own name; c still moves to d.
  EXPECT_EQ(f.Marks(), (std::vector<RunStatus>{NO, NO, OK}));
  EXPECT_EQ(f.list.item(0).diskName, "a");
  auto disk = Disk(f.dir);
  disk.erase("journal");
  disk.erase("journal.lock");
  EXPECT_EQ(disk, (std::map<std::string, std::string>{{"a", "a"}, {"b", "b"}, {"d", "c"}}));

  // Undo brings back what moved and leaves the files that are home alone.
  UndoResult undo = ReverseRun(f.list, f.journal);
  // Only c's move to d is reversed; a and b never moved, so undo leaves them where they are.
  EXPECT_EQ(undo.successes, 1);
  disk = Disk(f.dir);
  disk.erase("journal");
  disk.erase("journal.lock");
  EXPECT_EQ(disk, (std::map<std::string, std::string>{{"a", "a"}, {"b", "b"}, {"c", "c"}}));
}

TEST(RunRename, AppliesTheRuleToEveryItemWhateverThePreview) {
  Fixture f;
  f.Set({{"a.jpg", ""}, {"b.jpg", ""}, {"c.jpg", ""}});
  GeneralRuleOptions o;
  o.namePrefix = "p";
  o.start = "1";
  // The rows' new names are empty, yet every file is renamed by the rule: p1 to p3 in list order.
  RunResult r = RunRename(f.list, o, f.journal, {});
  EXPECT_EQ(r.successes, 3);
  EXPECT_EQ(Disk(f.dir),
            (std::map<std::string, std::string>{{"p1.jpg", "a.jpg"}, {"p2.jpg", "b.jpg"}, {"p3.jpg", "c.jpg"}}));
}

TEST(RenameItems, EmptyListSucceeds) {
  Fixture f;
  RunResult r = f.Run();
  EXPECT_EQ(r.count, 0);
  EXPECT_EQ(r.successes, 0);
  // With every row a success, including none out of none, the box gives the plain completion text.
  EXPECT_EQ(RenameSummaryText(0, 0), Gb("文件更名完毕！"));
}

TEST(Progress, GrowsByTwentieths) {
  // Squares are done times 20 divided by count, rounded down: 1 of 3 gives 20/3 = 6, 2 of 3 gives
  // 13, 1 of 40 gives 0 and 2 of 40 gives 1.
  EXPECT_EQ(ProgressSquareCount(1, 3), 6);
  EXPECT_EQ(ProgressSquareCount(2, 3), 13);
  EXPECT_EQ(ProgressSquareCount(3, 3), 20);
  EXPECT_EQ(ProgressSquareCount(1, 40), 0);
  EXPECT_EQ(ProgressSquareCount(2, 40), 1);
  EXPECT_EQ(ProgressSquareCount(2000000000, 2000000000), 20);  // no overflow
  // Two bytes per square, so 6 squares give 12 bytes.
  EXPECT_EQ(ProgressText(1, 3),
            std::string(6 * 2, '\0').replace(0, 12, "\xA1\xF6\xA1\xF6\xA1\xF6\xA1\xF6\xA1\xF6\xA1\xF6"));
}

TEST(Progress, RunReportsEachNewSquare) {
  Fixture f;
  f.Set({{"a", "b"}, {"b", "c"}, {"x", ""}});
  std::vector<int> done;
  RenameItems(f.list, f.journal, {}, [&](int d, int count) {
    EXPECT_EQ(count, 3);
    done.push_back(d);
  });
  // The callback is called per row with the rows done so far, including the x row with an empty
  // new name; with 3 rows each row crosses at least one new square (6, 13, 20).
  EXPECT_EQ(done, (std::vector<int>{1, 2, 3}));
}

TEST(Summary, TextsOfTheBoxes) {
  // The failures line is total minus successes: 10 and 7 give 3.
  EXPECT_EQ(RenameSummaryText(10, 7), Gb("文件总数：10 个文件\r\n\r\n7 个文件更名成功！\r\n3 个文件更名失败！"));
  EXPECT_EQ(RenameSummaryText(4, 4), Gb("文件更名完毕！"));
  EXPECT_EQ(UndoSummaryText(5, 4), Gb("文件总数：5 个文件\r\n\r\n4 个文件撤消成功！\r\n1 个文件撤消失败！"));
  EXPECT_EQ(UndoSummaryText(5, 5), Gb("上一次的操作已经成功撤消！"));
  // Rows a killed run never reached are told apart from failures.
  EXPECT_EQ(UndoSummaryText(5, 4, 2), Gb("文件总数：5 个文件\r\n\r\n4 个文件撤消成功！\r\n1 个文件撤消失败！\r\n2 "
                                         "个文件未执行：上次更名在此之前中断，无需撤消。"));
  EXPECT_EQ(UndoSummaryText(0, 0, 3),
            Gb("上一次更名在移动任何文件之前中断，没有需要撤消的文件。\r\n3 个文件未执行：上次更名在此之前中断，无需撤消。"));
}

// ---- Undo ----

std::vector<RunStatus> Marks(const RenameList& list) {
  std::vector<RunStatus> out;
  for (int r = 0; r < list.count(); ++r) out.push_back(list.item(r).status);
  return out;
}

TEST(ReverseRun, BringsEveryRunBackWhole) {
  // A chain, a three-cycle, and a run where one row keeps its name beside one move.
  const std::vector<std::vector<std::pair<std::string, std::string>>> runs = {
      {{"1.jpg", "2.jpg"}, {"2.jpg", "3.jpg"}},
      {{"a", "b"}, {"b", "c"}, {"c", "a"}},
      {{"x", "x"}, {"y", "z"}},
  };
  for (const auto& renames : runs) {
    Fixture f;
    f.Set(renames);
    auto before = Disk(f.dir);
    ASSERT_EQ(f.Run().successes, static_cast<int>(renames.size()));
    UndoResult u = ReverseRun(f.list, f.journal);
    EXPECT_EQ(u.successes, static_cast<int>(renames.size()));
    EXPECT_EQ(Disk(f.dir), before);
    for (int r = 0; r < f.list.count(); ++r) {
      EXPECT_EQ(f.list.item(r).diskName, renames[r].first);
      EXPECT_EQ(f.list.item(r).status, RunStatus::Undone);
    }
    EXPECT_TRUE(WasUndone(f.journal) || renames.size() == 2);
  }
}

TEST(ReverseRun, FailedRenamesCountAsFailedUndos) {
  Fixture f;
  // keep is an outsider, so d fails; the other four move.
  f.Set({{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "keep"}, {"e", "5"}}, {"keep"});
  f.Run();
  UndoResult u = ReverseRun(f.list, f.journal);
  EXPECT_EQ(u.count, 5);
  // d's failed rename is counted as a failed undo, so 4 of 5 come back.
  EXPECT_EQ(u.successes, 4);
  EXPECT_EQ(Marks(f.list), (std::vector<RunStatus>{RunStatus::Undone, RunStatus::Undone, RunStatus::Undone,
                                                   RunStatus::UndoFailed, RunStatus::Undone}));
  // The failed row says why; the others carry no reason.
  EXPECT_EQ(u.itemReason[3], NameTrouble::NotRenamed);
  EXPECT_EQ(f.list.item(3).trouble, NameTrouble::NotRenamed);
  EXPECT_EQ(f.list.item(0).trouble, NameTrouble::None);
  EXPECT_EQ(Disk(f.dir), (std::map<std::string, std::string>{
                             {"a", "a"}, {"b", "b"}, {"c", "c"}, {"d", "d"}, {"e", "e"}, {"keep", "keep"}}));
}

TEST(ReverseRun, FollowsFilesByIdentityNotListPosition) {
  Fixture f;
  f.Set({{"a", "b"}, {"b", "c"}, {"d", "e"}});
  // The rows are then changed: row 0 is removed and an unrelated file appended before the undo.
  f.Run();
  f.list.RemoveRows({0});
  f.dir.Write("new", "new");
  f.list.Append({test::FileAt(f.dir.path(), "new")});
  UndoResult u = ReverseRun(f.list, f.journal);
  // All three moves are reversed, including the one whose row was removed.
  EXPECT_EQ(u.successes, 3);
  EXPECT_EQ(Disk(f.dir), (std::map<std::string, std::string>{{"a", "a"}, {"b", "b"}, {"d", "d"}, {"new", "new"}}));
  ASSERT_EQ(f.list.count(), 3);
  // The remaining rows take back their old names; the appended row is left as it was.
  EXPECT_EQ(f.list.item(0).diskName, "b");
  EXPECT_EQ(f.list.item(1).diskName, "d");
  EXPECT_EQ(f.list.item(2).diskName, "new");
  EXPECT_EQ(f.list.item(2).status, RunStatus::None);
}

TEST(ReverseRun, NeverMovesAFileThatWasNotPartOfTheRun) {
  Fixture f;
  f.Set({{"a", "x"}, {"b", "y"}, {"p", "q"}, {"q", "p"}});
  f.Run();
  // The stranger is a new file that has taken a's old name.
  f.dir.Write("a", "stranger");   // takes a's old name after the run
  unlink((f.dir / "y").c_str());  // the user deleted a renamed file
  UndoResult u = ReverseRun(f.list, f.journal);
  EXPECT_EQ(u.successes, 2);
  EXPECT_EQ(Disk(f.dir), (std::map<std::string, std::string>{{"a", "stranger"}, {"x", "a"}, {"p", "p"}, {"q", "q"}}));
  // Each failed row carries its reason: a's old name is taken, y is gone.
  EXPECT_EQ(u.itemReason[0], NameTrouble::SystemError);
  EXPECT_EQ(u.itemSystemError[0], EEXIST);
  EXPECT_EQ(u.itemReason[1], NameTrouble::FileReplaced);
}

TEST(ReverseRun, SwapGoesRoundAnotherTemporaryNameWhenItsOwnWasTaken) {
  Fixture f;
  f.Set({{"a", "b"}, {"b", "a"}});
  f.Run();
  // The temporary name the run used to break the swap.
  const std::string temp = f.journal.TempOf(0);
  ASSERT_FALSE(temp.empty());
  // A stranger now holds that temporary name, so the undo must choose another one and leave the
  // stranger untouched.
  f.dir.Write(temp, "stranger");
  EXPECT_EQ(ReverseRun(f.list, f.journal).successes, 2);
  EXPECT_EQ(Disk(f.dir), (std::map<std::string, std::string>{{"a", "a"}, {"b", "b"}, {temp, "stranger"}}));
}

// ---- Journal file ----

TEST(Journal, KilledRunIsUndoneFromTheFileAndTheDisk) {
  // The child really dies part-way; the in-flight step has no recorded outcome
  // when the kill falls between the move and its record, which the second
  // round makes happen by hand.
  for (bool lastOutcomeLost : {false, true}) {
    SCOPED_TRACE(lastOutcomeLost);
    Fixture f;
    // Two chain rows, a swap and two plain moves; the kill after the fourth row leaves m and o
    // unmoved.
    std::vector<std::pair<std::string, std::string>> renames = {{"1", "2"}, {"2", "3"}, {"a", "b"},
                                                                {"b", "a"}, {"m", "n"}, {"o", "p"}};
    f.Set(renames);
    auto before = Disk(f.dir);
    // The journal lives in its own subfolder, created below, so the run writes it inside the test
    // folder.
    std::string journalPath = f.dir.path() + "journal/rename-journal.txt";
    mkdir((f.dir.path() + "journal").c_str(), 0755);
    // Only a real kill shows what the journal holds at that moment; the child does the run and
    // dies, the parent inspects.
    pid_t child = fork();
    if (child == 0) {
      // The progress callback kills the child once four rows are done.
      RenameItems(f.list, f.journal, {journalPath, true}, [](int done, int) {
        if (done == 4) raise(SIGKILL);
      });
      // _exit ends the child without returning to the test runner, should the kill not happen.
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_NE(Disk(f.dir), before);

    UndoJournal loaded;
    ASSERT_EQ(LoadJournal(journalPath, loaded), JournalLoad::Ok);
    // Turns the last step with an outcome back to Pending, as if the kill came after the move but
    // before its record; the undo must then find out from the disk where the file is.
    if (lastOutcomeLost) {
      size_t last = 0;
      for (size_t s = 0; s < loaded.steps.size(); ++s)
        if (loaded.status(s) != StepStatus::Pending) last = s;
      loaded.SetStatus(last, StepStatus::Pending);
    }
    RenameList empty;
    // The undo works from the loaded journal and the disk alone, with no rows.
    UndoResult u = ReverseRun(empty, loaded);
    // m and o were never reached: nothing to put back, and no failure.
    EXPECT_EQ(u.count, 4);
    EXPECT_EQ(u.successes, 4);
    EXPECT_EQ(u.notReached, 2);
    const std::vector<NameTrouble> reasons = {NameTrouble::None, NameTrouble::None,       NameTrouble::None,
                                              NameTrouble::None, NameTrouble::NotReached, NameTrouble::NotReached};
    EXPECT_EQ(u.itemReason, reasons);
    EXPECT_EQ(NameTroubleText(NameTrouble::NotReached), Gb("未执行：上次更名在此之前中断"));
    EXPECT_EQ(UndoSummaryText(u.count, u.successes, u.notReached),
              Gb("上一次的操作已经成功撤消！\r\n2 个文件未执行：上次更名在此之前中断，无需撤消。"));
    // The journal folder and its lock are not part of the original files.
    before.erase("journal");
    before.erase("journal.lock");
    auto after = Disk(f.dir);
    after.erase("journal");
    after.erase("journal.lock");
    EXPECT_EQ(after, before);
  }
}

TEST(Journal, SecondUndoFromTheFileFindsNothingLeft) {
  Fixture f;
  f.Set({{"a", "b"}, {"b", "a"}});
  std::string path = f.dir / "j.txt";
  f.Run(path);
  // The run wrote its journal to the file.
  EXPECT_TRUE(f.journal.hasFile());
  {
    UndoJournal j;
    ASSERT_EQ(LoadJournal(path, j), JournalLoad::Ok);
    EXPECT_FALSE(WasUndone(j));
    RenameList none;
    // Undo from a freshly loaded journal reverses the swap.
    EXPECT_EQ(ReverseRun(none, j).successes, 2);
  }
  UndoJournal again;
  ASSERT_EQ(LoadJournal(path, again), JournalLoad::Ok);
  // The first undo was recorded in the file, so loading it again shows the run as undone.
  EXPECT_TRUE(WasUndone(again));
}

TEST(Journal, KeepsAnyBytesOfNamesAndFolders) {
  TempFolder dir;
  JournalBuilder build;
  // Folder paths with a tab, a percent sign, a newline and non-text bytes must come back byte for
  // byte.
  build.AddFolder(DiskPath("/a\tb%c\n/"));
  build.AddFolder(DiskPath("/\xB8\xE8/"));
  // A name containing a newline and a name that looks like an escape sequence must not be altered.
  build.AddNames("x\ny", "%41");
  build.AddItem(0, ItemFate::Moves, ".t");
  build.AddNames("\x01", "");
  build.AddItem(1, ItemFate::Refused);
  build.AddNames("s", "s");
  build.AddItem(1, ItemFate::Stays);
  build.AddStep(0, StepKind::ToTemp);
  build.AddStep(0, StepKind::FromTemp);
  UndoJournal j = build.Finish();
  ASSERT_TRUE(j.Save(dir / "j"));
  // Set after Save with no second Save: loading still sees step 1 as Done, while step 0 stays
  // Pending.
  j.SetStatus(1, StepStatus::Done);
  UndoJournal back;
  ASSERT_EQ(LoadJournal(dir / "j", back), JournalLoad::Ok);
  EXPECT_EQ(back.folders, j.folders);
  ASSERT_EQ(back.items.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(back.Before(i), j.Before(i));
    EXPECT_EQ(back.After(i), j.After(i));
    EXPECT_EQ(back.TempOf(i), j.TempOf(i));
    EXPECT_EQ(back.items[i].fate, j.items[i].fate);
  }
  EXPECT_EQ(back.status(0), StepStatus::Pending);
  EXPECT_EQ(back.status(1), StepStatus::Done);  // written through the mapping
}

TEST(Journal, MissingTruncatedOrGarbledIsRefused) {
  Fixture f;
  f.Set({{"a", "b"}, {"b", "a"}, {"c", "d"}});
  std::string path = f.dir / "j.txt";
  f.Run(path);
  std::string good = f.dir.Read("j.txt");
  // Writes the given content to another file and returns what loading it gives.
  auto loadOf = [&](const std::string& content) {
    f.dir.Write("bad.txt", content);
    UndoJournal j;
    return LoadJournal(f.dir / "bad.txt", j);
  };
  ASSERT_EQ(loadOf(good), JournalLoad::Ok);
  UndoJournal j;
  EXPECT_EQ(LoadJournal(f.dir / "none.txt", j), JournalLoad::Missing);
  // Every cut shorter than the whole file, down to empty, must be refused.
  for (size_t len = 0; len < good.size(); ++len) {
    ASSERT_EQ(loadOf(good.substr(0, len)), JournalLoad::Damaged) << "cut at " << len;
  }
  for (size_t at = 0; at < good.size(); ++at) {
    std::string bad = good;
    // Uses 'z', or 'y' where the byte already is 'z', so the byte always changes; every single
    // changed byte must be refused.
    bad[at] = bad[at] == 'z' ? 'y' : 'z';
    ASSERT_EQ(loadOf(bad), JournalLoad::Damaged) << "byte " << at;
  }
  // One extra byte at the end is refused as well.
  EXPECT_EQ(loadOf(good + "x"), JournalLoad::Damaged);
}

TEST(Journal, UnwritableJournalIsRefused) {
  if (geteuid() == 0) GTEST_SKIP() << "root opens read-only files for writing";
  Fixture f;
  f.Set({{"a", "b"}});
  std::string path = f.dir / "j.txt";
  f.Run(path);
  // Read-only for the owner: the loader refuses a journal it cannot write, since an undo records
  // its progress in the file, as the second-undo test shows.
  chmod(path.c_str(), 0400);
  UndoJournal j;
  EXPECT_EQ(LoadJournal(path, j), JournalLoad::Unwritable);
}

TEST(RenameItems, RequiredJournalThatCannotBeWrittenMovesNothing) {
  Fixture f;
  f.Set({{"a", "b"}});
  // The journal's folder does not exist, so a required journal cannot be written.
  RunResult r = RenameItems(f.list, f.journal, {f.dir / "no-such-folder/j.txt", true});
  EXPECT_FALSE(r.started);
  EXPECT_TRUE(f.dir.Exists("a"));
  EXPECT_EQ(f.list.item(0).status, RunStatus::None);
}

// A journal path that holds a song, a text, a folder or a pipe is a slip of
// the hand: the run refuses it before anything is locked, written or moved.
TEST(RenameItems, AJournalPathHoldingSomethingElseIsRefusedAndKept) {
  const struct {
    const char* what;
    std::function<void(TempFolder& dir)> make;
    JournalPathProblem problem;
  } cases[] = {
      {"a song", [](TempFolder& d) { d.Write("j", std::string("ID3\3\0\0\0\0\0\0", 10) + "audio"); },
       JournalPathProblem::NotAJournal},
      {"a text", [](TempFolder& d) { d.Write("j", "my notes\n"); }, JournalPathProblem::NotAJournal},
      {"a folder", [](TempFolder& d) { mkdir((d / "j").c_str(), 0755); }, JournalPathProblem::NotAFile},
      {"a pipe", [](TempFolder& d) { mkfifo((d / "j").c_str(), 0644); }, JournalPathProblem::NotAFile},
      {"a link to a text",
       [](TempFolder& d) {
         d.Write("real", "x");
         ASSERT_EQ(symlink((d / "real").c_str(), (d / "j").c_str()), 0);
       },
       JournalPathProblem::NotAFile},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    f.Set({{"a", "b"}});
    // The journal path already holds whatever the case makes.
    const std::string path = f.dir / "j";
    c.make(f.dir);
    struct stat before;
    // lstat reads the entry itself, so a symbolic link is compared as the link rather than its
    // target.
    ASSERT_EQ(lstat(path.c_str(), &before), 0);
    RunResult r = RenameItems(f.list, f.journal, {path, true});
    EXPECT_FALSE(r.started);
    EXPECT_EQ(r.journalRefused, c.problem);
    EXPECT_TRUE(f.dir.Exists("a"));
    // No lock file is made for a refused path.
    EXPECT_FALSE(f.dir.Exists("j.lock"));
    struct stat after;
    ASSERT_EQ(lstat(path.c_str(), &after), 0);
    // The same inode and, for a regular file, the same size: the entry was neither replaced nor
    // written.
    EXPECT_EQ(after.st_ino, before.st_ino);
    if (S_ISREG(before.st_mode)) { EXPECT_EQ(after.st_size, before.st_size); }
  }
}

TEST(RenameItems, AnEarlierJournalAnEmptyFileOrNothingMayBeWrittenOver) {
  Fixture f;
  f.Set({{"a", "b"}});
  const std::string path = f.dir / "j";
  // A missing path and an empty file are both accepted.
  EXPECT_EQ(CheckJournalPath(path), JournalPathProblem::None);
  f.dir.Write("j", "");
  EXPECT_EQ(CheckJournalPath(path), JournalPathProblem::None);
  ASSERT_TRUE(RenameItems(f.list, f.journal, {path, true}).started);
  EXPECT_EQ(CheckJournalPath(path), JournalPathProblem::None);
  Fixture g;
  g.Set({{"c", "d"}});
  // A run from another folder may write over the journal the first run left.
  EXPECT_TRUE(RenameItems(g.list, g.journal, {path, true}).started);
  EXPECT_TRUE(g.dir.Exists("d"));
}

// A run whose every row fails keeps the journal of the run before it, in
// memory and on disk, so undo still reverses that run; with no run before,
// it leaves no journal at all.
TEST(RenameItems, TheJournalItsFilesAndTheSettingsFilesAreNeverRenamed) {
  TempFolder dir;
  // A link back to the same folder, so every file below is listed through a path other than dir's
  // own.
  const std::string link = dir / "same-folder";  // the folder reached by another path
  ASSERT_EQ(symlink(".", link.c_str()), 0);
  const std::vector<std::string> own = {"j.txt", "j.txt.lock", "j.txt.previous", "config.ini", "dir.txt"};
  for (const std::string& name : own) dir.Write(name, "");
  dir.Write("j.txt", "velkaro rename journal 2\n");
  dir.Write("song.mp3", "song");
  RenameList list;
  std::vector<FileOnDisk> files;
  // The five program files and the song are listed through the link, with the song last.
  for (const std::string& name : own) files.push_back(test::FileAt(link + "/", name));
  files.push_back(test::FileAt(link + "/", "song.mp3"));
  list.Append(files);
  for (int r = 0; r < list.count(); ++r) list.SetNewName(r, "x-" + std::string(list.item(r).diskName.view()));
  UndoJournal journal;
  // The journal is j.txt and the settings files are config.ini and dir.txt, named by dir's own
  // path, so the run must match them despite the linked path.
  RunOptions options{dir / "j.txt", false, false, {dir / "config.ini", dir / "dir.txt"}};
  const RunResult run = RenameItems(list, journal, options);
  // Only the song is an item of the run; the program's files stay, say why, and count for nothing.
  EXPECT_EQ(run.count, 1);
  EXPECT_EQ(run.successes, 1);
  EXPECT_TRUE(dir.Exists("x-song.mp3"));
  for (size_t r = 0; r < own.size(); ++r) {
    SCOPED_TRACE(own[r]);
    // The journal kept aside is the run's own to drop once a file has moved.
    if (own[r] != "j.txt.previous") {
      EXPECT_TRUE(dir.Exists(own[r]));
    }
    EXPECT_FALSE(dir.Exists("x-" + own[r]));
    EXPECT_EQ(list.item(static_cast<int>(r)).status, RunStatus::None);
    EXPECT_EQ(list.item(static_cast<int>(r)).trouble, NameTrouble::OwnFile);
    EXPECT_EQ(list.newNameCell(static_cast<int>(r)), "");
    EXPECT_EQ(journal.items[r].fate, ItemFate::Kept);
  }
  // The journal on disk reads back, and its undo leaves them alone too.
  UndoJournal loaded;
  ASSERT_EQ(LoadJournal(dir / "j.txt", loaded), JournalLoad::Ok);
  RenameList none;
  const UndoResult undo = ReverseRun(none, loaded);
  EXPECT_EQ(undo.count, 1);
  EXPECT_EQ(undo.successes, 1);
  EXPECT_EQ(undo.itemReason[0], NameTrouble::OwnFile);
  EXPECT_TRUE(dir.Exists("song.mp3"));
}

TEST(RenameItems, ARunThatMovesNothingKeepsTheJournalBeforeIt) {
  for (const bool withFile : {true, false}) {
    SCOPED_TRACE(withFile ? "journal file" : "journal in memory");
    Fixture f;
    const std::string path = withFile ? f.dir / "j.txt" : "";
    f.Set({{"a", "b"}});
    // The first run moves a to b and records it.
    ASSERT_TRUE(RenameItems(f.list, f.journal, {path, withFile}).started);
    ASSERT_TRUE(f.dir.Exists("b"));

    RenameList second;
    f.dir.Write("taken", "outsider");
    f.dir.Write("c", "c");
    second.Append({test::FileAt(f.dir.path(), "c")});
    second.SetNewName(0, "taken");
    // The second run uses the same journal; its one row fails because "taken" belongs to an
    // outsider.
    RunResult r = RenameItems(second, f.journal, {path, withFile});
    EXPECT_TRUE(r.started);
    EXPECT_EQ(r.successes, 0);
    // No set-aside journal is left behind by a run that moved nothing.
    EXPECT_FALSE(f.dir.Exists("j.txt.previous"));

    UndoJournal fromDisk;
    // The journal to check: loaded from disk when a file is used, otherwise the one in memory.
    UndoJournal& previous = withFile ? fromDisk : f.journal;
    if (withFile) { ASSERT_EQ(LoadJournal(path, fromDisk), JournalLoad::Ok); }
    ASSERT_EQ(previous.items.size(), 1u);
    EXPECT_EQ(previous.Before(0), "a");
    EXPECT_EQ(previous.After(0), "b");
  }
  Fixture none;
  const std::string path = none.dir / "j.txt";
  none.dir.Write("taken", "outsider");
  // With no earlier run, the only row fails against the outsider.
  none.Set({{"c", "taken"}});
  EXPECT_TRUE(RenameItems(none.list, none.journal, {path, true}).started);
  UndoJournal j;
  // A run that moved nothing and had nothing before it leaves no journal file and an empty journal
  // in memory.
  EXPECT_EQ(LoadJournal(path, j), JournalLoad::Missing);
  EXPECT_TRUE(none.journal.items.empty());
}

}  // namespace
}  // namespace velkaro
