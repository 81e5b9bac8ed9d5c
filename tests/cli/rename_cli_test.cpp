// velkaro-cli preview, rename and undo, run as a script runs them.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>

#include "core/undo_journal.h"
#include "platform/file_system.h"
#include "run_cli.h"
#include "support/temp_folder.h"

namespace velkaro {
namespace {

using namespace test;

// Standard output only, the exit code, and the journal kept beside the files' folder.
Ran Cli(const std::string& quotedArgs) { return RunShell(Quote(kCli) + " " + quotedArgs + " 2>/dev/null"); }
// Unlike Cli, which drops standard error, this merges standard error into out, so error messages
// can be searched for.
Ran CliWithErrors(const std::string& quotedArgs) { return RunCli(quotedArgs); }

// Maps each plain file's name to its bytes; folders are skipped. folder must end in '/', since
// names are appended to it directly. Each fixture file holds its own first name as content, so
// comparing maps shows where every file ended up.
std::map<std::string, std::string> Disk(const std::string& folder) {
  std::map<std::string, std::string> files;
  auto entries = ListFolder(folder);
  for (const DirEntry& e : *entries) {
    if (e.isFolder) continue;
    std::ifstream in(folder + e.name, std::ios::binary);
    files[e.name] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

// Each file is written with its name as its content; after renames, a file's bytes still say which
// file it was.
struct Files {
  TempFolder root;  // journal.txt here, the files in root/d/
  std::string dir;
  explicit Files(std::vector<std::string> names) {
    dir = root.path() + "d/";
    mkdir(dir.c_str(), 0755);
    for (const auto& n : names) root.Write("d/" + n, n);
  }
  std::string Journal() const { return Quote(root.path() + "journal.txt"); }
};

// The single file comes first, as given, then the folder's files in sorted order: a, B2, b10. Case
// is ignored and 2 sorts before 10. The numbers run on across arguments, from 1 to 4.
TEST(PreviewCommand, ItemsInTheOrderGivenAndFoldersInNameOrder) {
  Files f({"b10.txt", "B2.txt", "a.txt"});
  f.root.Write("single.txt", "s");
  Ran ran = Cli("preview --prefix 新 --start 1 " + Quote(f.root.path() + "single.txt") + " " + Quote(f.dir));
  EXPECT_EQ(ran.exitCode, 0);
  EXPECT_EQ(ran.out, "single.txt\t新1.txt\na.txt\t新2.txt\nB2.txt\t新3.txt\nb10.txt\t新4.txt\n");
  EXPECT_EQ(Disk(f.dir).size(), 3u);  // nothing moved
}

TEST(PreviewCommand, FolderInChineseOrderNumbersByValueTiesByBytes) {
  // Han in pinyin order, accented letters beside their base letter, 2 before 10,
  // and two names equal but for leading zeros in the order of their bytes.
  Files f({"张三", "Zebra", "李四", "file10", "Éclair", "北京", "file2", "阿明", "ångström", "b7", "b007"});
  Ran ran = Cli("preview --prefix n --start 1 " + Quote(f.dir));
  EXPECT_EQ(ran.exitCode, 0);
  EXPECT_EQ(ran.out,
            "阿明\tn1\n北京\tn2\n李四\tn3\n张三\tn4\nångström\tn5\nb007\tn6\nb7\tn7\nÉclair\tn8\n"
            "file2\tn9\nfile10\tn10\nZebra\tn11\n");
}

TEST(PreviewCommand, NamesThatWouldFailMakeExitOne) {
  Files f({"a.txt", "b.txt"});
  // With --step 0 every file gets the number 0, so both want 0.txt. Preview still prints both rows
  // but exits 1.
  Ran ran = Cli("preview --step 0 " + Quote(f.dir));
  EXPECT_EQ(ran.exitCode, 1);
  EXPECT_EQ(ran.out, "a.txt\t0.txt\nb.txt\t0.txt\n");
}

TEST(PreviewCommand, ANewNameHeldByASubfolderOfALargeFolderIsTrouble) {
  // Enough files that the folder's listing answers, not a lookup per name.
  std::vector<std::string> names;
  for (int i = 0; i < 100; ++i) names.push_back("a" + std::to_string(i));
  Files f(names);
  ASSERT_EQ(mkdir((f.dir + "n100").c_str(), 0755), 0);
  // a0 to a99 sort by value, so a99 is last and takes n100, the name the subfolder holds. Only
  // that row is reported, as the single line on standard error.
  RanApart ran = RunCliApart("preview --prefix n --start 1 " + Quote(f.dir));
  EXPECT_EQ(ran.exitCode, 1);
  EXPECT_NE(ran.out.find("a99\tn100\n"), std::string::npos);
  EXPECT_NE(ran.err.find("velkaro-cli: a99: "), std::string::npos) << ran.err;
  EXPECT_EQ(std::count(ran.err.begin(), ran.err.end(), '\n'), 1) << ran.err;
}

TEST(RenameCommand, RenamesThenUndoBringsEveryFileBack) {
  Files f({"1.jpg", "2.jpg", "3.jpg"});
  auto before = Disk(f.dir);
  // Numbering from 2 makes a chain: 3 -> 4 must go first.
  // Standard output holds the rows only; the summary goes to standard error.
  RanApart ran = RunCliApart("rename --journal " + f.Journal() + " --start 2 " + Quote(f.dir));
  EXPECT_EQ(ran.exitCode, 0);
  // Each new file holds the old name as its content, e.g. 2.jpg now holds "1.jpg".
  EXPECT_EQ(ran.out, "1.jpg\t2.jpg\t更名成功\n2.jpg\t3.jpg\t更名成功\n3.jpg\t4.jpg\t更名成功\n");
  EXPECT_EQ(ran.err, "文件更名完毕！\n");
  EXPECT_EQ(Disk(f.dir),
            (std::map<std::string, std::string>{{"2.jpg", "1.jpg"}, {"3.jpg", "2.jpg"}, {"4.jpg", "3.jpg"}}));
  RanApart undo = RunCliApart("undo --journal " + f.Journal());
  EXPECT_EQ(undo.exitCode, 0);
  EXPECT_EQ(undo.out, "2.jpg\t1.jpg\t撤消成功\n3.jpg\t2.jpg\t撤消成功\n4.jpg\t3.jpg\t撤消成功\n");
  EXPECT_EQ(undo.err, "上一次的操作已经成功撤消！\n");
  EXPECT_EQ(Disk(f.dir), before);
  // The journal has already been undone, so a second undo is refused with exit 1.
  Ran again = CliWithErrors("undo --journal " + f.Journal());
  EXPECT_EQ(again.exitCode, 1);
  EXPECT_NE(again.out.find("already been undone"), std::string::npos);
}

TEST(RenameCommand, FailuresAreCountedAndNothingIsOverwritten) {
  Files f({"a.txt", "b.txt", "c.txt"});
  f.root.Write("d/x1.txt", "outsider");
  Ran ran = Cli("rename --journal " + f.Journal() + " --prefix x --start 0 " + Quote(f.dir));
  // The list holds the outsider too, in name order: a, b, c, x1 -> x0, x1, x2, x3.
  EXPECT_EQ(ran.exitCode, 0) << ran.out;
  Files g({"a.txt", "b.txt"});
  g.root.Write("d/keep.txt", "outsider");
  // --digits '' gives a bare number, and --step 0 gives both files the number 0, so both want
  // keep0.txt. The file keep.txt already in the folder must stay unchanged.
  RanApart failed = RunCliApart("rename --journal " + g.Journal() + " --prefix keep --digits '' --step 0 " +
                                Quote(g.dir + "a.txt") + " " + Quote(g.dir + "b.txt"));
  // Both want "keep0.txt": the first wins. Then the totals.
  EXPECT_EQ(failed.exitCode, 1);
  EXPECT_EQ(failed.out, "a.txt\tkeep0.txt\t更名成功\nb.txt\tkeep0.txt\t更名失败\n");
  EXPECT_EQ(failed.err,
            "velkaro-cli: b.txt: 与上面一行同一目录下的新文件名相同\n"
            "文件总数：2 个文件\n\n1 个文件更名成功！\n1 个文件更名失败！\n");
  EXPECT_EQ(g.root.Read("d/keep.txt"), "outsider");
}

TEST(RenameCommand, AJournalPathThatHoldsASongIsRefusedBeforeAnythingMoves) {
  Files f({"01.mp3", "02.mp3"});
  const std::string song = f.root.Read("d/01.mp3");
  // The journal path names an existing MP3 that is not a journal. This is a usage error, exit 2:
  // no rows are printed and the song's bytes are left as they were.
  RanApart ran = RunCliApart("rename --journal " + Quote(f.dir + "01.mp3") + " --prefix x- " + Quote(f.dir));
  EXPECT_EQ(ran.exitCode, 2);
  EXPECT_EQ(ran.out, "");
  EXPECT_NE(ran.err.find("不是本程序的撤消记录"), std::string::npos) << ran.err;
  EXPECT_EQ(f.root.Read("d/01.mp3"), song);
  EXPECT_TRUE(f.root.Exists("d/02.mp3"));
}

TEST(RenameCommand, ARunThatMovesNothingLeavesTheUndoOfTheRunBefore) {
  Files f({"a.txt", "b.txt"});
  ASSERT_EQ(Cli("rename --journal " + f.Journal() + " --prefix x- " + Quote(f.dir)).exitCode, 0);
  // The only path is missing, so this run moves nothing and exits 1. The journal keeps the first
  // run, and the undo below restores a and b.
  EXPECT_EQ(Cli("rename --journal " + f.Journal() + " --prefix y- " + Quote(f.dir + "missing.txt")).exitCode, 1);
  RanApart undo = RunCliApart("undo --journal " + f.Journal());
  EXPECT_EQ(undo.exitCode, 0) << undo.err;
  EXPECT_EQ(undo.out, "x-0.txt\ta.txt\t撤消成功\nx-1.txt\tb.txt\t撤消成功\n");
  EXPECT_TRUE(f.root.Exists("d/a.txt"));
  EXPECT_TRUE(f.root.Exists("d/b.txt"));
}

TEST(RenameCommand, AJournalInAListedFolderItsLockAndItsPreviousAreLeftAlone) {
  Files f({"a.txt"});
  const std::string journal = Quote(f.dir + "j.txt");
  // The journal lives inside the listed folder, and a .lock file is left beside it after the run.
  ASSERT_EQ(Cli("rename --journal " + journal + " --prefix x- " + Quote(f.dir)).exitCode, 0);
  ASSERT_TRUE(f.root.Exists("d/j.txt.lock"));
  // The second run finds the journal and its lock in the folder: neither is an item, nor takes a number.
  RanApart again = RunCliApart("rename --journal " + journal + " --prefix y- " + Quote(f.dir));
  EXPECT_EQ(again.exitCode, 0) << again.err;
  EXPECT_EQ(again.out, "x-0.txt\ty-0.txt\t更名成功\n");
  EXPECT_EQ(again.err, "文件更名完毕！\n");
  for (const char* name : {"d/j.txt", "d/j.txt.lock", "d/y-0.txt"}) EXPECT_TRUE(f.root.Exists(name)) << name;
  // The undo reverses only the second run, y-0.txt back to x-0.txt.
  RanApart undo = RunCliApart("undo --journal " + journal);
  EXPECT_EQ(undo.exitCode, 0) << undo.err;
  EXPECT_TRUE(f.root.Exists("d/x-0.txt"));
}

TEST(RenameCommand, DoubleDashEndsOptionsAndEmptyTextsAreEmptiedBoxes) {
  Files f({"-x.txt"});
  // "--" ends the options, so "-x.txt" is read as a path. Empty --digits and --text give "p" plus
  // the number 0.
  Ran ran = Cli("rename --journal " + f.Journal() + " --digits '' --text '' --prefix p -- " + Quote(f.dir + "-x.txt"));
  EXPECT_EQ(ran.exitCode, 0);
  EXPECT_EQ(ran.out, "-x.txt\tp0.txt\t更名成功\n");
  // The "--name=value" form works too. With no prefix, the name is just the number from 5 padded
  // to 3 digits, and --ext-text replaces the extension with mp3.
  Ran ext = Cli("preview --scope all --ext-text mp3 --start=5 --digits=3 -- " + Quote(f.dir));
  EXPECT_EQ(ext.out, "p0.txt\t005.mp3\n");
}

TEST(UndoCommand, KilledRunIsUndone) {
  // A journal as a run killed after its first moves leaves it: outcomes of the
  // last moves never recorded, and those files not moved.
  Files f({"a", "b", "c", "d"});
  auto before = Disk(f.dir);
  ASSERT_EQ(Cli("rename --journal " + f.Journal() + " --prefix n " + Quote(f.dir)).exitCode, 0);
  std::string journal = f.root.Read("journal.txt");
  // The status line holds one mark per row, here four "+", one for each of the four moves.
  size_t status = journal.find("status\t++++\n");
  ASSERT_NE(status, std::string::npos);
  // 12 is the length of "status\t++++\n": six letters, a tab, four marks and the newline. The last
  // two marks become "." to show moves that were never recorded.
  journal.replace(status, 12, "status\t++..\n");
  f.root.Write("journal.txt", journal);
  // These moves put c and d back by hand, so the files match the journal of a run stopped after
  // two moves.
  ASSERT_EQ(rename((f.dir + "n2").c_str(), (f.dir + "c").c_str()), 0);
  ASSERT_EQ(rename((f.dir + "n3").c_str(), (f.dir + "d").c_str()), 0);
  RanApart undo = RunCliApart("undo --journal " + f.Journal());
  EXPECT_EQ(Disk(f.dir), before);
  // Every moved file is back; the two the run never reached are no failures, and say so.
  EXPECT_EQ(undo.exitCode, 0);
  // The rows that were never reached show the same name as old and new and count as skipped. The
  // undo still exits 0, and the JSON form gives them the code not-reached.
  EXPECT_EQ(undo.out, "n0\ta\t撤消成功\nn1\tb\t撤消成功\nc\tc\t未执行\nd\td\t未执行\n");
  EXPECT_EQ(undo.err, "上一次的操作已经成功撤消！\n2 个文件未执行：上次更名在此之前中断，无需撤消。\n");
  Ran json = Cli("undo --json --journal " + f.Journal());
  EXPECT_NE(json.out.find("\"old\":\"c\",\"new\":\"c\""), std::string::npos) << json.out;
  EXPECT_NE(json.out.find("\"outcome\":\"skipped\",\"reason\":\"未执行：上次更名在此之前中断\",\"code\":\"not-reached\""),
            std::string::npos)
      << json.out;
}

TEST(UndoCommand, EveryFailedRowSaysWhy) {
  Files f({"a", "b", "c"});
  // The outsider holds n2, so c fails in the rename run: a becomes n0 and b becomes n1.
  f.root.Write("d/n2", "outsider");
  // c cannot take n2; then a's old name is taken by another file.
  ASSERT_EQ(Cli("rename --journal " + f.Journal() + " --prefix n " + Quote(f.dir + "a") + " " + Quote(f.dir + "b") +
                " " + Quote(f.dir + "c")).exitCode,
            1);
  // A new file at a blocks n0 from going back, which gives name-exists. c was never renamed, which
  // gives not-renamed.
  f.root.Write("d/a", "stranger");
  RanApart undo = RunCliApart("undo --json --journal " + f.Journal());
  EXPECT_EQ(undo.exitCode, 1);
  EXPECT_NE(undo.out.find("\"outcome\":\"failed\",\"reason\":\"目录中已有同名文件\",\"code\":\"name-exists\""),
            std::string::npos)
      << undo.out;
  EXPECT_NE(undo.out.find("\"outcome\":\"failed\",\"reason\":\"上次更名未改动此文件，无可撤消\",\"code\":\"not-renamed\""),
            std::string::npos)
      << undo.out;
  // One JSON line per row, three in all. b's undone row carries empty reason and code fields.
  EXPECT_EQ(std::count(undo.out.begin(), undo.out.end(), '\n'), 3);
  EXPECT_EQ(undo.out.find("\"reason\":\"\",\"code\":\"\"}\n") != std::string::npos, true);  // b, undone
  EXPECT_NE(undo.err.find("velkaro-cli: n0: 目录中已有同名文件"), std::string::npos) << undo.err;
  EXPECT_NE(undo.err.find("velkaro-cli: c: 上次更名未改动此文件"), std::string::npos) << undo.err;
}

TEST(UndoCommand, MissingTruncatedOrGarbledJournalMovesNothing) {
  Files f({"a", "b"});
  ASSERT_EQ(Cli("rename --journal " + f.Journal() + " --prefix n " + Quote(f.dir)).exitCode, 0);
  auto renamed = Disk(f.dir);
  std::string good = f.root.Read("journal.txt");
  // Truncated keeps the first half of the journal; garbled swaps one byte in the middle for "#".
  // Both must be rejected with exit 1 before any file moves.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"truncated", good.substr(0, good.size() / 2)},
      {"garbled", std::string(good).replace(good.size() / 2, 1, "#")},
  };
  for (const auto& [what, content] : cases) {
    SCOPED_TRACE(what);
    f.root.Write("journal.txt", content);
    Ran undo = CliWithErrors("undo --journal " + f.Journal());
    EXPECT_EQ(undo.exitCode, 1);
    EXPECT_NE(undo.out.find("truncated or garbled"), std::string::npos);
    EXPECT_EQ(Disk(f.dir), renamed);
  }
  // A journal path that does not exist means nothing to undo, exit 1.
  Ran missing = CliWithErrors("undo --journal " + Quote(f.root.path() + "none.txt"));
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(missing.out.find("nothing to undo"), std::string::npos);
}

TEST(RenameCommands, UsageErrorsNameTheBadOption) {
  Files f({"a"});
  const std::string path = " " + Quote(f.dir);
  // Each line breaks usage (an unknown option or value, an option missing its value, --journal
  // given to preview, rename with no path, undo given a path) and must exit 2 with a message
  // naming the fault. The last check confirms that a was never moved.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"preview --colour red" + path, "--colour"},
      {"preview --scope names" + path, "--scope"},
      {"preview --rule nonsense" + path, "nonsense"},
      {"preview --prefix", "--prefix"},
      {"rename --journal", "--journal"},
      {"preview --journal j" + path, "--journal"},
      {"rename", "PATH"},
      {"undo" + path, "PATH"},
  };
  for (const auto& [args, named] : cases) {
    SCOPED_TRACE(args);
    Ran ran = CliWithErrors(args);
    EXPECT_EQ(ran.exitCode, 2);
    EXPECT_NE(ran.out.find(named), std::string::npos) << ran.out;
  }
  EXPECT_EQ(Disk(f.dir).count("a"), 1u);
}

TEST(RenameCommands, HelpListsCommandsAndRuleOptions) {
  Ran help = Cli("--help");
  EXPECT_EQ(help.exitCode, 0);
  for (const char* word : {"preview", "rename", "undo", "--journal", "--rule", "--ext-digits", "--scope"})
    EXPECT_NE(help.out.find(word), std::string::npos) << word;
  EXPECT_EQ(Cli("rename --help").exitCode, 0);
}

TEST(RenameCommand, ASecondRunOnABusyJournalIsRefusedAndMovesNothing) {
  Files f({"a.txt"});
  const std::string journal = f.root.path() + "journal.txt";
  // The lock held in this test process stands for a run already in progress. Its failure is exit
  // 1, not a usage error, and the folder is left as it was.
  JournalLock held(journal);  // another run in progress
  ASSERT_TRUE(held.held());
  Ran ran = CliWithErrors("rename --prefix x --journal " + f.Journal() + " " + Quote(f.dir));
  EXPECT_EQ(ran.exitCode, 1);
  EXPECT_NE(ran.out.find("另一个更名操作正在使用撤消记录"), std::string::npos) << ran.out;
  EXPECT_EQ(Disk(f.dir), (std::map<std::string, std::string>{{"a.txt", "a.txt"}}));
}

TEST(UndoCommand, AnUndoWhileARunHoldsTheJournalIsRefusedAndMovesNothing) {
  Files f({"a.txt"});
  ASSERT_EQ(Cli("rename --prefix x --journal " + f.Journal() + " " + Quote(f.dir)).exitCode, 0);
  // The lock is taken after a finished run; the undo is then refused, and x0.txt stays in place.
  JournalLock held(f.root.path() + "journal.txt");  // another run in progress
  ASSERT_TRUE(held.held());
  Ran ran = CliWithErrors("undo --journal " + f.Journal());
  EXPECT_EQ(ran.exitCode, 1);
  EXPECT_NE(ran.out.find("另一个更名操作正在使用撤消记录"), std::string::npos) << ran.out;
  EXPECT_EQ(Disk(f.dir), (std::map<std::string, std::string>{{"x0.txt", "a.txt"}}));
}

TEST(RenameCommand, EachFailedRowSaysWhy) {
  Files f({"a.txt", "b.txt"});
  // An existing x1.txt blocks b's new name, while a still becomes x0.txt. The run exits 1, and the
  // merged output names b's reason.
  f.root.Write("d/x1.txt", "taken");
  Ran ran = CliWithErrors("rename --prefix x --journal " + f.Journal() + " " + Quote(f.dir + "a.txt") + " " +
                          Quote(f.dir + "b.txt"));
  EXPECT_EQ(ran.exitCode, 1);
  EXPECT_NE(ran.out.find("b.txt: 目录中已有同名文件"), std::string::npos) << ran.out;
}

TEST(PreviewCommand, ManyFileArgumentsAreListedInOrder) {
  // Each argument is appended on its own; the list grows geometrically.
  Files f({});
  std::string args;
  // 3000 separate path arguments must all come out, one row each, in the order given. The files
  // have no extension, so f0 becomes p0.
  for (int i = 0; i < 3000; ++i) {
    f.root.Write("d/f" + std::to_string(i), "");
    args += " " + Quote(f.dir + "f" + std::to_string(i));
  }
  Ran ran = Cli("preview --prefix p" + args);
  EXPECT_EQ(ran.exitCode, 0);
  EXPECT_EQ(std::count(ran.out.begin(), ran.out.end(), '\n'), 3000);
  EXPECT_EQ(ran.out.substr(0, ran.out.find('\n')), "f0\tp0");
}

TEST(RenameCommand, BytesOfANameThatIsNeitherUtf8NorGb18030AreKept) {
  Files f({"\xFF.txt", "caf\xE9.TXT"});
  // Rows follow byte order, so "caf\xE9" sorts before "\xFF". Only the ASCII letters change case,
  // and the other bytes are kept as they were.
  Ran ran = Cli("preview --rule case --name upper --ext upper " + Quote(f.dir));
  // Bytes that are not UTF-8 are printed as \xHH.
  EXPECT_EQ(ran.out, "caf\\xe9.TXT\tCAF\\xe9.TXT\n\\xff.txt\t\\xff.TXT\n");
  ran = Cli("rename --rule case --name upper --ext upper --journal " + f.Journal() + " " + Quote(f.dir));
  EXPECT_EQ(ran.exitCode, 0);
  EXPECT_EQ(Disk(f.dir),
            (std::map<std::string, std::string>{{"CAF\xE9.TXT", "caf\xE9.TXT"}, {"\xFF.TXT", "\xFF.txt"}}));
}

}  // namespace
}  // namespace velkaro
