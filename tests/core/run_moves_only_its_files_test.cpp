// The run and the undo move only the files they mean to: the listed file, the
// renamed file, with every byte of a name the rule leaves alone.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <thread>

#include "core/case_rule.h"
#include "core/listed_move_check.h"
#include "core/name_trouble.h"
#include "core/rename_run.h"
#include "platform/file_system.h"
#include "platform/folder_contents.h"
#include "support/list_of.h"
#include "support/temp_folder.h"
#include "text/byte_text.h"
#include "text/letter_case.h"

namespace velkaro {
namespace {

// The disk answers every question about a name as it is now.
DiskFolderContents disk;

using test::TempFolder;

std::map<std::string, std::string> Disk(const TempFolder& dir) {
  std::map<std::string, std::string> files;
  auto entries = ListFolder(dir.path());
  for (const DirEntry& e : *entries) {
    if (e.name.rfind("journal", 0) == 0) continue;
    files[e.name] = e.isFolder ? "<folder>" : dir.Read(e.name);
  }
  return files;
}

struct Fixture {
  TempFolder dir;
  RenameList list;
  UndoJournal journal;
  bool listEndsWithRun = false;  // as velkaro-cli runs

  // Lists the files (each created holding its own name) with their new names.
  void Set(const std::vector<std::pair<std::string, std::string>>& renames) {
    std::vector<FileOnDisk> files;
    for (const auto& [from, to] : renames) {
      dir.Write(from, from);
      files.push_back(test::FileAt(dir.path(), from));
    }
    list.Append(files);
    for (size_t i = 0; i < renames.size(); ++i) list.SetNewName(static_cast<int>(i), renames[i].second);
  }
  std::string JournalPath() const { return dir / "journal"; }
  RunResult Run() { return RenameItems(list, journal, {JournalPath(), true, listEndsWithRun}); }
};

// ---- The undo checks that the name still holds the file the run moved ----

TEST(UndoByIdentity, AFileThatTookTheNewNameIsNotMoved) {
  for (bool fromFile : {false, true}) {
    SCOPED_TRACE(fromFile ? "journal read back from its file" : "journal in memory");
    Fixture f;
    f.Set({{"a.txt", "f0.txt"}, {"b.txt", "f1.txt"}});
    ASSERT_EQ(f.Run().successes, 2);
    // By hand: the renamed file goes elsewhere and a new file takes its name.
    ASSERT_EQ(rename((f.dir / "f0.txt").c_str(), (f.dir / "moved.txt").c_str()), 0);
    f.dir.Write("f0.txt", "new");
    UndoJournal journal;
    if (fromFile) {
      ASSERT_EQ(LoadJournal(f.JournalPath(), journal), JournalLoad::Ok);
    }
    UndoResult u = ReverseRun(f.list, fromFile ? journal : f.journal);
    EXPECT_EQ(u.successes, 1);
    EXPECT_EQ(f.list.item(0).status, RunStatus::UndoFailed);
    EXPECT_EQ(f.list.item(1).status, RunStatus::Undone);
    EXPECT_EQ(Disk(f.dir),
              (std::map<std::string, std::string>{{"f0.txt", "new"}, {"moved.txt", "a.txt"}, {"b.txt", "b.txt"}}));
  }
}

TEST(UndoByIdentity, AFolderThatTookTheNameIsNotMovedEither) {
  Fixture f;
  f.Set({{"a", "b"}, {"c", "d"}, {"d", "c"}});
  ASSERT_EQ(f.Run().successes, 3);
  ASSERT_EQ(unlink((f.dir / "b").c_str()), 0);
  ASSERT_EQ(mkdir((f.dir / "b").c_str(), 0700), 0);
  UndoResult u = ReverseRun(f.list, f.journal);
  EXPECT_EQ(u.successes, 2);
  EXPECT_EQ(Disk(f.dir), (std::map<std::string, std::string>{{"b", "<folder>"}, {"c", "c"}, {"d", "d"}}));
}

// FNV-1a as the journal sums itself, to write a journal of the first format.
uint64_t Sum(std::string_view a, std::string_view b) {
  uint64_t h = 0xCBF29CE484222325ull;
  for (std::string_view part : {a, b})
    for (unsigned char c : part) h = (h ^ c) * 0x100000001B3ull;
  return h;
}

TEST(UndoByIdentity, AJournalWithoutIdentitiesIsStillUndone) {
  Fixture f;
  f.Set({{"a", "x"}, {"p", "q"}, {"q", "p"}});
  ASSERT_EQ(f.Run().successes, 3);
  f.journal.CloseFile();
  // The same journal as the first format wrote it: no identity, a temporary
  // name only where a cycle opens.
  std::string v2 = f.dir.Read("journal");
  ASSERT_EQ(v2.rfind("velkaro rename journal 2\n", 0), 0u);
  std::string head, status, body;
  size_t pos = 0;
  auto line = [&] {
    size_t nl = v2.find('\n', pos);
    std::string l = v2.substr(pos, nl + 1 - pos);
    pos = nl + 1;
    return l;
  };
  head = "velkaro rename journal 1\n";
  line();
  head += line();
  status = line();
  while (true) {
    std::string l = line();
    if (l.rfind("end\t", 0) == 0) break;
    if (l[0] == 'i') {
      l.erase(l.rfind('\t'));              // the identity
      if (l.back() == '\t') l.pop_back();  // an empty temporary name
      l += '\n';
    }
    body += l;
  }
  char end[32];
  std::snprintf(end, sizeof end, "end\t%016llx\n", static_cast<unsigned long long>(Sum(head, body)));
  f.dir.Write("journal", head + status + body + end);

  UndoJournal old;
  ASSERT_EQ(LoadJournal(f.JournalPath(), old), JournalLoad::Ok);
  for (const FileIdentity& identity : old.identities) EXPECT_FALSE(identity.known());
  EXPECT_EQ(ReverseRun(f.list, old).successes, 3);
  EXPECT_EQ(Disk(f.dir), (std::map<std::string, std::string>{{"a", "a"}, {"p", "p"}, {"q", "q"}}));
}

// ---- The run checks that the name still holds the listed file ----

// What a user may do to a listed name between the listing and the run.
struct Replacement {
  const char* what;
  void (*replace)(const TempFolder& dir, const char* name);
};
const Replacement kReplacements[] = {
    {"by a folder",
     [](const TempFolder& dir, const char* name) {
       unlink((dir / name).c_str());
       mkdir((dir / name).c_str(), 0700);
     }},
    {"by another file",
     [](const TempFolder& dir, const char* name) {
       dir.Write("other", "other");
       rename((dir / "other").c_str(), (dir / name).c_str());
     }},
};

// Lists a, b and p (to be renamed x, y and a2), replaces the file of the
// row given, runs, and checks that this row alone failed, with nothing moved
// onto its name, while the other two files moved.
void ExpectOnlyTheReplacedRowFails(Fixture& f, const Replacement& c, int row) {
  const char* const listed[] = {"a", "b"};
  const char* const renamed[] = {"x", "y"};
  const int other = 1 - row;
  c.replace(f.dir, listed[row]);
  RunResult r = f.Run();
  EXPECT_EQ(r.successes, 2);
  EXPECT_EQ(f.list.item(row).status, RunStatus::RenameFailed);
  EXPECT_EQ(f.list.item(row).trouble, NameTrouble::FileReplaced);
  EXPECT_FALSE(f.dir.Exists(renamed[row]));
  EXPECT_TRUE(f.dir.Exists(listed[row]));
  EXPECT_EQ(f.dir.Read(renamed[other]), listed[other]);
}

TEST(RunByIdentity, AFileReplacedSinceTheListingFailsItsRow) {
  for (const Replacement& c : kReplacements) {
    SCOPED_TRACE(c.what);
    Fixture f;
    f.Set({{"a", "x"}, {"b", "y"}, {"p", "a2"}});
    ExpectOnlyTheReplacedRowFails(f, c, 0);
  }
}

TEST(RunByIdentity, IdentitiesFollowTheirRowsThroughSortingAndRemoving) {
  Fixture f;
  f.Set({{"a", ""}, {"b", ""}, {"c", ""}, {"d", ""}});
  f.list.Reorder({3, 2, 1, 0});  // d c b a
  f.list.RemoveRows({1});        // d b a
  f.dir.Write("other", "other");
  ASSERT_EQ(rename((f.dir / "other").c_str(), (f.dir / "b").c_str()), 0);
  for (int r = 0; r < f.list.count(); ++r) f.list.SetNewName(r, "new-" + std::string(f.list.item(r).diskName));
  EXPECT_EQ(f.Run().successes, 2);
  EXPECT_EQ(f.list.item(1).trouble, NameTrouble::FileReplaced);
  EXPECT_EQ(Disk(f.dir),
            (std::map<std::string, std::string>{{"new-d", "d"}, {"b", "other"}, {"c", "c"}, {"new-a", "a"}}));
}

TEST(RunByIdentity, ACycleWhoseFileWasReplacedMovesNothingOfIt) {
  Fixture f;
  f.Set({{"a", "b"}, {"b", "a"}});
  unlink((f.dir / "a").c_str());
  mkdir((f.dir / "a").c_str(), 0700);
  RunResult r = f.Run();
  EXPECT_EQ(r.successes, 0);
  EXPECT_EQ(Disk(f.dir), (std::map<std::string, std::string>{{"a", "<folder>"}, {"b", "b"}}));
}

using Renames = std::vector<std::pair<std::string, std::string>>;

Renames NumberedRenames(int count) {
  Renames renames;
  for (int i = 0; i < count; ++i) renames.push_back({"f" + std::to_string(i), "g" + std::to_string(i)});
  return renames;
}

// Runs run while another program swaps strangers onto the listed names of
// the rows just ahead of front (which run moves on), spread rows wide. Every
// renamed row then holds its listed file; every other failed as replaced,
// with a stranger or nothing under its new name; and undo brings each renamed
// file home whose old name no stranger took since. Returns the failed rows.
int SwapStrangersDuring(Fixture& f, const Renames& renames, std::atomic<int>& front, int spread,
                        const std::function<RunResult()>& run) {
  const int files = static_cast<int>(renames.size());
  std::atomic<bool> done{false};
  std::atomic<int> swaps{0};
  std::thread swapper([&] {
    for (int k = 0; !done; ++k) {
      const int row = front + 1 + (k * 37) % spread;
      if (row >= files) continue;
      const std::string stranger = "stranger" + std::to_string(k % 8);
      f.dir.Write(stranger, "stranger");
      if (rename((f.dir / stranger).c_str(), (f.dir / renames[row].first).c_str()) == 0) ++swaps;
    }
  });
  const RunResult result = run();
  done = true;
  swapper.join();
  EXPECT_GT(swaps.load(), 0);
  int failed = 0;
  for (int r = 0; r < files; ++r) {
    const RenameItem& item = f.list.item(r);
    if (item.status == RunStatus::Renamed) {
      EXPECT_EQ(f.dir.Read(renames[r].second), renames[r].first) << "row " << r;
    } else {
      ++failed;
      EXPECT_EQ(item.trouble, NameTrouble::FileReplaced) << "row " << r;
      // Sent back, unless yet another stranger took its old name meanwhile.
      if (f.dir.Exists(renames[r].second)) { EXPECT_EQ(f.dir.Read(renames[r].second), "stranger") << "row " << r; }
    }
  }
  EXPECT_EQ(result.successes, files - failed);
  // A stranger swapped onto an old name after its file left keeps it: undo
  // must not replace it, and leaves that file under its new name.
  std::vector<bool> oldNameTaken(files), renamed(files);
  for (int r = 0; r < files; ++r) {
    oldNameTaken[r] = f.dir.Exists(renames[r].first);
    renamed[r] = f.list.item(r).status == RunStatus::Renamed;
  }
  const UndoResult undo = ReverseRun(f.list, f.journal);
  for (int r = 0; r < files; ++r) {
    if (!renamed[r]) continue;
    const bool backHome = !oldNameTaken[r];
    EXPECT_EQ(undo.itemSucceeded[r], backHome) << "row " << r;
    EXPECT_EQ(f.dir.Read(backHome ? renames[r].first : renames[r].second), renames[r].first) << "row " << r;
  }
  return failed;
}

// Another program swaps files onto listed names while the run goes on. A
// file swapped in after the listing, even between any check and the move,
// never passes for the listed one: the run looks where the file went, sends a
// stranger straight back and fails its row. Then undo brings every renamed
// file home.
TEST(RunByIdentity, FilesSwappedInDuringTheRunAreNeverTakenForTheListedOnes) {
  Fixture f;
  const Renames renames = NumberedRenames(3000);
  f.Set(renames);
  // Aims at the next few rows, where the run's checks and moves are now.
  std::atomic<int> reached{0};
  SwapStrangersDuring(f, renames, reached, 3, [&] {
    return RenameItems(f.list, f.journal, {f.JournalPath(), true, false}, {}, [&](int row) { reached = row; });
  });
}

// ---- A list run right after its listing: files known by the listing's inode numbers ----

// Lists the files as the folder listing gives them (with their inode numbers),
// plus shift on each number, in a list that identifies files by them.
void SetListed(Fixture& f, const std::vector<std::pair<std::string, std::string>>& renames, uint64_t shift = 0) {
  for (const auto& [from, to] : renames) f.dir.Write(from, from);
  std::map<std::string, uint64_t> inodes;
  const auto entries = ListFolder(f.dir.path());
  for (const DirEntry& e : *entries) inodes[e.name] = e.inode;
  std::vector<FileOnDisk> files;
  for (const auto& [from, to] : renames) files.push_back(test::FileAt(f.dir.path(), from, inodes.at(from) + shift));
  f.list = RenameList(Identities::FromListing);
  f.listEndsWithRun = true;
  f.list.Append(files);
  for (size_t i = 0; i < renames.size(); ++i) f.list.SetNewName(static_cast<int>(i), renames[i].second);
}

bool SameIdentity(const FileIdentity& a, const FileIdentity& b) {
  return a.device == b.device && a.inode == b.inode && a.birthNs == b.birthNs && !a.partial && !b.partial;
}

TEST(ListedInodes, StandForTheFilesAndTheRunCompletesTheirIdentities) {
  Fixture f;
  SetListed(f, {{"a", "b"}, {"b", "c"}, {"p", "q"}, {"q", "p"}, {"s", "s"}});
  // The first file of the folder is asked in full, to see that the numbers serve.
  EXPECT_FALSE(f.list.identity(0).partial);
  for (int r = 1; r < f.list.count(); ++r) EXPECT_TRUE(f.list.identity(r).partial) << r;
  ASSERT_EQ(f.Run().successes, 5);
  EXPECT_EQ(f.dir.Read("journal").rfind("velkaro rename journal 3\n", 0), 0u);
  EXPECT_TRUE(f.list.identities().empty()) << "the run holds the identities once, in its journal";

  UndoJournal loaded;
  ASSERT_EQ(LoadJournal(f.JournalPath(), loaded), JournalLoad::Ok);
  for (uint32_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    auto now = IdentityAt(AT_FDCWD, f.dir / std::string(loaded.After(i)));
    ASSERT_TRUE(now);
    EXPECT_TRUE(SameIdentity(loaded.identities[i], *now));
    EXPECT_TRUE(SameIdentity(f.journal.identities[i], *now));
  }
  EXPECT_EQ(ReverseRun(f.list, loaded).successes, 5);
  EXPECT_EQ(Disk(f.dir),
            (std::map<std::string, std::string>{{"a", "a"}, {"b", "b"}, {"p", "p"}, {"q", "q"}, {"s", "s"}}));
}

TEST(ListedInodes, AFileReplacedSinceTheListingFailsItsRow) {
  for (const Replacement& c : kReplacements) {
    SCOPED_TRACE(c.what);
    Fixture f;
    SetListed(f, {{"a", "x"}, {"b", "y"}, {"p", "a2"}});
    ASSERT_TRUE(f.list.identity(1).partial);
    ExpectOnlyTheReplacedRowFails(f, c, 1);
  }
}

TEST(ListedInodes, NumbersThatDifferFromTheFilesMakeTheListAskEveryFile) {
  Fixture f;
  SetListed(f, {{"a", "x"}, {"b", "y"}, {"c", "z"}}, 1000003);
  for (int r = 0; r < f.list.count(); ++r) EXPECT_FALSE(f.list.identity(r).partial) << r;
  EXPECT_EQ(f.Run().successes, 3);
  EXPECT_EQ(f.dir.Read("journal").rfind("velkaro rename journal 2\n", 0), 0u);
}

TEST(ListedInodes, BirthTimesTheRunDidNotWriteAreUndoneByDeviceAndInode) {
  Fixture f;
  SetListed(f, {{"a", "x"}, {"b", "y"}, {"c", "z"}});
  ASSERT_EQ(f.Run().successes, 3);
  f.journal.CloseFile();
  std::string text = f.dir.Read("journal");
  const size_t births = text.find("\nbirths\t") + 8;
  ASSERT_NE(births, std::string::npos + 8);
  // Item 1 as a run killed before its check left it; item 2 with another
  // file's birth time, where the file system keeps birth times.
  const bool hasBirths = f.journal.identities[2].birthNs != 0;
  text.replace(births + 16, 16, std::string(16, '.'));
  text.replace(births + 32, 16, "0000000000000001");
  f.dir.Write("journal", text);

  UndoJournal loaded;
  ASSERT_EQ(LoadJournal(f.JournalPath(), loaded), JournalLoad::Ok);
  EXPECT_TRUE(loaded.identities[1].partial);
  EXPECT_FALSE(loaded.identities[2].partial);
  UndoResult u = ReverseRun(f.list, loaded);
  EXPECT_TRUE(u.itemSucceeded[0]);
  EXPECT_TRUE(u.itemSucceeded[1]);
  EXPECT_EQ(u.itemSucceeded[2], !hasBirths);  // a birth time that differs: not the run's file
  EXPECT_EQ(f.dir.Exists("z"), hasBirths);
}

TEST(ListedInodes, ATruncatedOrGarbledJournalIsRefused) {
  Fixture f;
  SetListed(f, {{"a", "b"}, {"b", "a"}, {"c", "d"}});
  ASSERT_EQ(f.Run().successes, 3);
  const std::string good = f.dir.Read("journal");
  ASSERT_EQ(good.rfind("velkaro rename journal 3\n", 0), 0u);
  auto loadOf = [&](const std::string& content) {
    f.dir.Write("bad", content);
    UndoJournal j;
    return LoadJournal(f.dir / "bad", j);
  };
  ASSERT_EQ(loadOf(good), JournalLoad::Ok);
  for (size_t len = 0; len < good.size(); ++len) ASSERT_EQ(loadOf(good.substr(0, len)), JournalLoad::Damaged) << len;
  for (size_t at = 0; at < good.size(); ++at) {
    std::string bad = good;
    bad[at] = bad[at] == 'z' ? 'y' : 'z';
    ASSERT_EQ(loadOf(bad), JournalLoad::Damaged) << "byte " << at;
  }
}

// ---- Many moves into one folder: asked after by one listing of it ----

TEST(ListedCheck, PaysForManyMovesThatAreALargeShareOfTheFolder) {
  TempFolder empty, full;
  for (int i = 0; i < 2000; ++i) full.Write("file-of-a-large-folder-" + std::to_string(i), "");
  EXPECT_FALSE(ListedMoveCheck::Pays(63, empty.path()));
  EXPECT_TRUE(ListedMoveCheck::Pays(64, empty.path()));
  EXPECT_FALSE(ListedMoveCheck::Pays(64, full.path())) << "a lookup each costs less than 2,000 listed names";
  EXPECT_TRUE(ListedMoveCheck::Pays(2000, full.path()));
  EXPECT_FALSE(ListedMoveCheck::Pays(2000, empty / "missing/"));
}

TEST(ListedCheck, AFileReplacedSinceTheListingGoesBackAndFailsItsRow) {
  constexpr int kFiles = 200;
  for (const Replacement& c : kReplacements) {
    SCOPED_TRACE(c.what);
    Fixture f;
    SetListed(f, NumberedRenames(kFiles));
    c.replace(f.dir, "f7");
    std::vector<int> told(kFiles);
    const RunResult run =
        RenameItems(f.list, f.journal, {f.JournalPath(), true, true}, {}, [&](int row) { ++told[row]; });
    EXPECT_EQ(run.successes, kFiles - 1);
    EXPECT_EQ(told, std::vector<int>(kFiles, 1)) << "every row is told of once, its outcome known";
    EXPECT_EQ(f.list.item(7).status, RunStatus::RenameFailed);
    EXPECT_EQ(f.list.item(7).trouble, NameTrouble::FileReplaced);
    EXPECT_TRUE(f.dir.Exists("f7"));
    EXPECT_FALSE(f.dir.Exists("g7"));
    for (int i = 0; i < kFiles; ++i) {
      if (i == 7) continue;
      EXPECT_EQ(f.list.item(i).status, RunStatus::Renamed) << i;
      EXPECT_EQ(f.dir.Read("g" + std::to_string(i)), "f" + std::to_string(i));
    }
    // The listing told no birth times: undo knows the files by device and inode.
    UndoJournal loaded;
    ASSERT_EQ(LoadJournal(f.JournalPath(), loaded), JournalLoad::Ok);
    EXPECT_TRUE(loaded.identities[1].partial);
    ReverseRun(f.list, loaded);
    for (int i = 0; i < kFiles; ++i) {
      if (i != 7) { EXPECT_EQ(f.dir.Read("f" + std::to_string(i)), "f" + std::to_string(i)); }
    }
    EXPECT_FALSE(f.dir.Exists("g7"));
  }
}

// As FilesSwappedInDuringTheRunAreNeverTakenForTheListedOnes, with files
// known by the listing's inode numbers: the run asks after them only once
// the folder's last move is made. Strangers land on names all over the part
// of the list the run has yet to reach.
TEST(ListedCheck, FilesSwappedInDuringTheRunAreNeverTakenForTheListedOnes) {
  Fixture f;
  const Renames renames = NumberedRenames(4000);
  SetListed(f, renames);
  std::atomic<int> moved{0};  // the bar tells it every 200 rows
  const int failed = SwapStrangersDuring(f, renames, moved, 400, [&] {
    return RenameItems(f.list, f.journal, {f.JournalPath(), true, true}, [&](int count, int) { moved = count; });
  });
  EXPECT_GT(failed, 0);
}

// ---- Two names of one file ----

TEST(HardLinks, RenamingOntoAnotherLinkOfTheSameFileFails) {
  struct Case {
    const char* from;
    const char* to;
  };
  // The second differs in letter case only, which on a case-sensitive file
  // system are two names all the same.
  for (const Case& c : {Case{"b.txt", "a.txt"}, Case{"A.txt", "a.txt"}}) {
    SCOPED_TRACE(c.from);
    Fixture f;
    f.dir.Write("a.txt", "data");
    ASSERT_EQ(link((f.dir / "a.txt").c_str(), (f.dir / c.from).c_str()), 0);
    f.list.Append({test::FileAt(f.dir.path(), c.from)});
    f.list.SetNewName(0, c.to);
    RunResult r = f.Run();
    EXPECT_EQ(r.successes, 0);
    EXPECT_EQ(f.list.item(0).status, RunStatus::RenameFailed);
    EXPECT_TRUE(f.dir.Exists(c.from));
    EXPECT_TRUE(f.dir.Exists("a.txt"));
    EXPECT_EQ(MovePathNoReplace(f.dir / c.from, f.dir / "a.txt"), MoveResult::TargetExists);
    EXPECT_TRUE(f.dir.Exists(c.from));
  }
}

// ---- Bytes a rule leaves alone reach the disk as they were ----

TEST(RawBytes, NamesNeitherUtf8NorGb18030KeepTheirBytes) {
  Fixture f;
  const std::string names[] = {"\xFF.txt", "CAF\xE9.TXT"};
  for (const std::string& n : names) f.dir.Write(n, n);
  f.list.Append({test::FileAt(f.dir.path(), names[0]), test::FileAt(f.dir.path(), names[1])});
  ApplyCaseRule(f.list, 2, {CaseMode::Upper, CaseMode::Upper});
  f.list.SetNewName(1, LowerCase(f.list.item(1).oldName()));
  RunResult r = f.Run();
  EXPECT_EQ(r.successes, 2);
  EXPECT_EQ(Disk(f.dir), (std::map<std::string, std::string>{{"\xFF.TXT", names[0]}, {"caf\xE9.txt", names[1]}}));
  EXPECT_EQ(ReverseRun(f.list, f.journal).successes, 2);
  EXPECT_EQ(Disk(f.dir), (std::map<std::string, std::string>{{names[0], names[0]}, {names[1], names[1]}}));
}

TEST(RawBytes, TwoStrayBytesStayTwoNames) {
  Fixture f;
  f.dir.Write("x\xFE.txt", "fe");
  f.dir.Write("x\xFF.txt", "ff");
  f.list.Append({test::FileAt(f.dir.path(), "x\xFE.txt"), test::FileAt(f.dir.path(), "x\xFF.txt")});
  for (int r = 0; r < 2; ++r) f.list.SetNewName(r, std::string(f.list.item(r).oldName()) + "Z");
  EXPECT_EQ(MarkNameTrouble(f.list, 2, disk), -1);
  EXPECT_EQ(f.Run().successes, 2);
  EXPECT_EQ(Disk(f.dir), (std::map<std::string, std::string>{{"x\xFE.txtZ", "fe"}, {"x\xFF.txtZ", "ff"}}));
}

TEST(RawBytes, AStrayByteCutInTwoFailsBeforeTheDisk) {
  Fixture f;
  f.dir.Write("\xFF.txt", "ff");
  f.list.Append({test::FileAt(f.dir.path(), "\xFF.txt")});
  f.list.SetNewName(0, std::string(f.list.item(0).oldName().substr(0, 1)));
  EXPECT_EQ(MarkNameTrouble(f.list, 1, disk), 0);
  EXPECT_EQ(f.list.item(0).trouble, NameTrouble::CutCharacter);
  EXPECT_EQ(f.Run().successes, 0);
  EXPECT_EQ(Disk(f.dir), (std::map<std::string, std::string>{{"\xFF.txt", "ff"}}));
}

// ---- A failed row says why ----

TEST(RunReasons, EachFailedRowKeepsItsReason) {
  Fixture f;
  f.dir.Write("taken", "taken");
  f.Set({{"a", ""}, {"b", std::string(300, 'n')}, {"c", "taken"}, {"d", "e"}, {"f", "e"}});
  f.Run();
  std::vector<NameTrouble> why;
  for (int r = 0; r < f.list.count(); ++r) why.push_back(f.list.item(r).trouble);
  EXPECT_EQ(why, (std::vector<NameTrouble>{NameTrouble::EmptyName, NameTrouble::TooLong, NameTrouble::TargetExists,
                                           NameTrouble::None, NameTrouble::DuplicateName}));
}

// ---- One run at a time on a journal ----

TEST(JournalLockTest, ASecondRunOnTheSameJournalIsRefusedAndMovesNothing) {
  Fixture f;
  f.Set({{"a", "b"}});
  {
    JournalLock first(f.JournalPath());
    ASSERT_TRUE(first.held());
    RunResult r = f.Run();
    EXPECT_FALSE(r.started);
    EXPECT_TRUE(r.journalBusy);
    EXPECT_EQ(r.successes, 0);
    EXPECT_EQ(Disk(f.dir), (std::map<std::string, std::string>{{"a", "a"}}));
    EXPECT_FALSE(f.dir.Exists("journal"));
  }
  RunResult r = f.Run();
  EXPECT_TRUE(r.started);
  EXPECT_EQ(r.successes, 1);
}

// ---- Appending one file at a time ----

TEST(RenameListGrowth, AppendingOneAtATimeGrowsGeometrically) {
  RenameList list;
  int moves = 0;
  const RenameItem* where = nullptr;
  for (int i = 0; i < 10000; ++i) {
    list.Append({test::FileAt("/nowhere-velkaro/", "f" + std::to_string(i))});
    if (&list.item(0) != where) ++moves;
    where = &list.item(0);
  }
  EXPECT_EQ(list.count(), 10000);
  EXPECT_LT(moves, 40);  // growing by a constant factor: a few dozen moves, not one per file
}

}  // namespace
}  // namespace velkaro
