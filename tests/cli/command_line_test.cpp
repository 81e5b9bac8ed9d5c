// velkaro-cli's command line itself: what it refuses, its help, manual page
// and completion agreeing, rows that come out while the run goes on, and the
// codes of the JSON rows.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <regex>
#include <set>

#include "run_cli.h"
#include "support/temp_folder.h"

namespace velkaro {
namespace {

using namespace test;

const std::vector<std::string> kCommands = {"tags",    "tag-write", "tag-remove", "tags-from-names",
                                            "preview", "rename",    "undo",       "tag-convert", "tag-pinyin-sort"};

struct Folder {
  TempFolder root;
  std::string dir;
  explicit Folder(const std::vector<std::string>& names) {
    dir = root.path() + "d/";
    mkdir(dir.c_str(), 0755);
    for (const auto& n : names) root.Write("d/" + n, n);
  }
  std::string Journal() const { return Quote(root.path() + "journal.txt"); }
};

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(RuleRequired, RenameWithoutARuleOptionMovesNothingAndSaysWhy) {
  Folder f({"a.txt", "b.txt"});
  // Options that are no rule options do not count.
  for (const std::string& args : std::vector<std::string>{"", "--json ", "--recursive ", "--journal " + f.Journal() + " "}) {
    SCOPED_TRACE(args);
    RanApart ran = RunCliApart("rename " + args + Quote(f.dir));
    EXPECT_EQ(ran.exitCode, 2);
    EXPECT_EQ(ran.out, "");
    EXPECT_NE(ran.err.find("没有给出命名规则的选项"), std::string::npos) << ran.err;
    EXPECT_TRUE(f.root.Exists("d/a.txt") && f.root.Exists("d/b.txt"));
    EXPECT_FALSE(f.root.Exists("journal.txt"));
  }
  // Preview shows the general rule's start state without one; any rule option lets rename run.
  RanApart preview = RunCliApart("preview " + Quote(f.dir));
  EXPECT_EQ(preview.exitCode, 0);
  EXPECT_EQ(preview.out, "a.txt\t0.txt\nb.txt\t1.txt\n");
  EXPECT_EQ(RunCliApart("rename --journal " + f.Journal() + " --rule case " + Quote(f.dir)).exitCode, 0);
  EXPECT_TRUE(f.root.Exists("d/A.TXT"));
}

TEST(DryRun, RenameDryRunPrintsWhatPreviewPrintsAndMovesNothing) {
  Folder f({"a.txt", "b.txt"});
  f.root.Write("d/x1.txt", "outsider");  // b.txt's new name is taken: a row that would fail
  const std::string rule = "--prefix x " + Quote(f.dir + "a.txt") + " " + Quote(f.dir + "b.txt");
  RanApart preview = RunCliApart("preview --json " + rule);
  for (const char* flag : {"-n", "--dry-run"}) {
    SCOPED_TRACE(flag);
    RanApart dry = RunCliApart(std::string("rename --json ") + flag + " --journal " + f.Journal() + " " + rule);
    EXPECT_EQ(dry.exitCode, preview.exitCode);
    EXPECT_EQ(dry.exitCode, 1);
    EXPECT_EQ(dry.out, preview.out);
    EXPECT_EQ(dry.err, preview.err);
    EXPECT_TRUE(f.root.Exists("d/a.txt") && f.root.Exists("d/b.txt"));
    EXPECT_FALSE(f.root.Exists("journal.txt"));
  }
}

TEST(Help, EveryCommandAndTheProgramTakeHelpAndVersionFlags) {
  for (const char* flag : {"-h", "--help"}) {
    RanApart top = RunCliApart(flag);
    EXPECT_EQ(top.exitCode, 0) << flag;
    EXPECT_EQ(top.out.rfind("Usage: velkaro-cli COMMAND", 0), 0u) << top.out;
    for (const std::string& command : kCommands) {
      SCOPED_TRACE(command + " " + flag);
      // Help wins over what else is given, even a missing operand.
      RanApart ran = RunCliApart(command + " " + flag);
      EXPECT_EQ(ran.exitCode, 0) << ran.err;
      EXPECT_EQ(ran.out.rfind("Usage: velkaro-cli " + command + " ", 0), 0u) << ran.out;
      EXPECT_EQ(ran.err, "");
    }
  }
  for (const char* flag : {"-V", "--version"}) {
    RanApart ran = RunCliApart(flag);
    EXPECT_EQ(ran.exitCode, 0);
    EXPECT_EQ(ran.out, std::string("velkaro-cli ") + VELKARO_VERSION + "\n");
  }
}

// Every option word ("--json", "-n") in a help text.
std::set<std::string> OptionsIn(const std::string& help) {
  static const std::regex option(R"((?:^|[\s\[|,(])(--?[A-Za-z0-9][A-Za-z0-9-]*))");
  std::set<std::string> found;
  for (auto it = std::sregex_iterator(help.begin(), help.end(), option); it != std::sregex_iterator(); ++it)
    found.insert((*it)[1]);
  return found;
}

// What the completion offers after "velkaro-cli WORDS...", bash-completion's
// helpers stubbed as a shell without them would need.
std::set<std::string> Offered(const std::string& completion, const std::string& words) {
  const std::string script =
      "_init_completion() { words=(\"${COMP_WORDS[@]}\"); cword=$COMP_CWORD; cur=${words[cword]}; "
      "prev=${words[cword-1]}; }\n"
      "_filedir() { :; }\n"
      "source " +
      Quote(completion) + "\nCOMP_WORDS=(velkaro-cli " + words +
      "); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); _velkaro_cli; printf '%s\\n' \"${COMPREPLY[@]}\"\n";
  TempFolder dir;
  const std::string path = dir.Write("complete.sh", script);
  Ran ran = RunShell("bash " + Quote(path));
  std::set<std::string> offered;
  size_t start = 0;
  for (size_t end; (end = ran.out.find('\n', start)) != std::string::npos; start = end + 1)
    offered.insert(ran.out.substr(start, end - start));
  return offered;
}

// The files the build made from the option table and installs.
const std::string kManPage = VELKARO_BINARY_DIR "/data/velkaro-cli.1";
const std::string kCompletion = VELKARO_BINARY_DIR "/data/completion/velkaro-cli";

TEST(Help, EveryOptionTheHelpShowsIsInTheManualPageAndTheCompletion) {
  std::string man = ReadAll(kManPage);
  ASSERT_FALSE(man.empty()) << kManPage;
  // roff's \- is a dash.
  for (size_t at; (at = man.find("\\-")) != std::string::npos;) man.erase(at, 1);
  ASSERT_TRUE(std::ifstream(kCompletion).good()) << kCompletion;

  std::set<std::string> top = OptionsIn(RunCliApart("--help").out);
  EXPECT_TRUE(top.count("--journal") && top.count("--rule") && top.count("--ext-digits") && top.count("--regex"));
  const std::set<std::string> offeredFirst = Offered(kCompletion, "''");
  for (const char* word : {"-h", "--help", "-V", "--version"}) EXPECT_TRUE(offeredFirst.count(word)) << word;
  for (const std::string& command : kCommands) {
    EXPECT_TRUE(offeredFirst.count(command)) << command;
    const std::set<std::string> shown = OptionsIn(RunCliApart(command + " --help").out);
    EXPECT_TRUE(shown.count("--help")) << command;
    const std::set<std::string> offered = Offered(kCompletion, command + " -");
    for (const std::string& option : shown) {
      SCOPED_TRACE(command + " " + option);
      EXPECT_NE(man.find(option), std::string::npos);
      EXPECT_TRUE(offered.count(option));
      top.erase(option);
    }
  }
  // The top help shows nothing the commands' helps leave out, but -h, -V and their long forms.
  for (const char* own : {"-h", "--help", "-V", "--version"}) top.erase(own);
  EXPECT_EQ(top, std::set<std::string>{});
  // Values: the choices of an option, and file names for --journal.
  EXPECT_EQ(Offered(kCompletion, "rename --rule ''"),
            (std::set<std::string>{"general", "replace", "insert", "case", "mp3", "encoding", "chinese", "pinyin"}));
  EXPECT_EQ(Offered(kCompletion, "preview --scope ''"), (std::set<std::string>{"name", "ext", "all"}));
  EXPECT_EQ(Offered(kCompletion, "tags-from-names --dry"), (std::set<std::string>{"--dry-run"}));
}

TEST(Help, ManualPageAndCompletionAreWhatTheProgramPrints) {
  // The build's copies, made from the same table; only the page's date comes from outside.
  std::string man = ReadAll(kManPage);
  const size_t dateStart = man.find('"') + 1, dateEnd = man.find('"', dateStart);
  ASSERT_NE(dateEnd, std::string::npos);
  const std::string date = man.substr(dateStart, dateEnd - dateStart);
  RanApart printed = RunCliApart("--print-man " + Quote(date));
  EXPECT_EQ(printed.exitCode, 0);
  EXPECT_EQ(printed.err, "") << "the option table has clashes";
  EXPECT_EQ(printed.out, man);
  EXPECT_EQ(RunCliApart("--print-bash-completion").out, ReadAll(kCompletion));
  // Hidden from users: no command takes them, and the help does not show them.
  EXPECT_EQ(RunCliApart("preview --print-man").exitCode, 2);
  EXPECT_EQ(RunCliApart("--help").out.find("--print"), std::string::npos);
}

TEST(UsageErrors, InTheLanguageOfTheRowsWithWhereTheHelpIs) {
  Folder f({"a.txt"});
  const std::string dir = " " + Quote(f.dir);
  struct Case {
    std::string args, command, named;
  } cases[] = {
      {"--frobnicate", "", "--frobnicate"},
      {"frobnicate", "", "frobnicate"},
      {"preview --colour red" + dir, "preview", "--colour"},
      {"preview --json=yes" + dir, "preview", "--json"},
      {"preview --scope names" + dir, "preview", "names"},
      {"preview --rule nonsense" + dir, "preview", "nonsense"},
      {"preview --rule case --prefix x" + dir, "preview", "--prefix"},
      {"rename --prefix", "rename", "--prefix"},
      {"rename --prefix x", "rename", "PATH"},
      {"undo" + dir, "undo", "PATH"},
      {"tags --tsv --json" + dir, "tags", "--json"},
      {"tag-write --title x" + dir, "tag-write", "--v1"},
      {"tag-remove --v1" + dir + dir, "tag-remove", "FILE"},
      {"tags-from-names" + dir, "tags-from-names", "--pattern"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    RanApart ran = RunCliApart(c.args);
    EXPECT_EQ(ran.exitCode, 2);
    EXPECT_EQ(ran.out, "");
    const std::string where = c.command.empty() ? "velkaro-cli" : "velkaro-cli " + c.command;
    EXPECT_EQ(ran.err.rfind(where + ": ", 0), 0u) << ran.err;
    EXPECT_NE(ran.err.find(c.named), std::string::npos) << ran.err;
    EXPECT_NE(ran.err.find("用“" + where + " --help”查看用法。\n"), std::string::npos) << ran.err;
    // Chinese, as the rows' outcomes and reasons are: no English sentence.
    for (const char* english : {"unknown", "needs", "give", "given", "takes", "not "})
      EXPECT_EQ(ran.err.find(english), std::string::npos) << english << " in " << ran.err;
  }
  EXPECT_TRUE(f.root.Exists("d/a.txt"));
}

TEST(StreamedRows, TheFirstRowsComeOutBeforeTheLastFileMoves) {
  // Rows of long names, more than a pipe and the program's buffer hold:
  // while the rows are not read, a program that writes them as the moves
  // happen waits before its last move; one that writes them after the last
  // move has moved every file by the time its first row can be read.
  std::vector<std::string> names;
  for (int i = 0; i < 3000; ++i) names.push_back(std::string(120, 'a') + std::to_string(10000 + i));
  Folder f(names);
  FILE* out = ::popen((Quote(kCli) + " rename --journal " + f.Journal() + " --prefix n " + Quote(f.dir) +
                       " 2>/dev/null")
                          .c_str(),
                      "r");
  ASSERT_NE(out, nullptr);
  char line[512];
  ASSERT_NE(std::fgets(line, sizeof line, out), nullptr);
  EXPECT_EQ(std::string(line), names[0] + "\tn0\t更名成功\n");
  EXPECT_TRUE(f.root.Exists("d/n0"));
  EXPECT_TRUE(f.root.Exists("d/" + names.back())) << "the last file moved before the first row was out";
  int rows = 1;
  while (std::fgets(line, sizeof line, out)) ++rows;
  EXPECT_EQ(::pclose(out), 0);
  EXPECT_EQ(rows, 3000);
  EXPECT_TRUE(f.root.Exists("d/n2999"));
}

TEST(JsonRows, EachReasonComesWithItsCode) {
  Folder f({"a.txt", "b.txt", "c.txt"});
  f.root.Write("d/k1.txt", "outsider");
  const std::string items = Quote(f.dir + "a.txt") + " " + Quote(f.dir + "b.txt") + " " + Quote(f.dir + "c.txt");
  // a -> k0, b -> k1 (held by a file the run does not move), c -> k2.
  RanApart preview = RunCliApart("preview --json --prefix k " + items);
  EXPECT_NE(preview.out.find("\"outcome\":\"trouble\",\"reason\":\"目录中已有同名文件，且不会被改名移开\","
                             "\"code\":\"target-exists\""),
            std::string::npos)
      << preview.out;
  // All three -> k0: the second and third take an earlier row's name.
  RanApart preview2 = RunCliApart("preview --json --prefix k --step 0 " + items);
  EXPECT_NE(preview2.out.find("\"code\":\"duplicate-name\""), std::string::npos) << preview2.out;
  RanApart rename = RunCliApart("rename --json --journal " + f.Journal() + " --prefix k --step 0 " + items);
  EXPECT_EQ(rename.exitCode, 1);
  EXPECT_EQ(rename.out.substr(0, rename.out.find('\n')),
            "{\"old\":\"a.txt\",\"new\":\"k0.txt\",\"folder\":\"" + f.dir +
                "\",\"outcome\":\"renamed\",\"reason\":\"\",\"code\":\"\"}");
  EXPECT_NE(rename.out.find("\"outcome\":\"failed\",\"reason\":\"与上面一行同一目录下的新文件名相同\","
                            "\"code\":\"duplicate-name\""),
            std::string::npos)
      << rename.out;
  // The manual page lists every code with its reason (roff's \- is a dash).
  std::string man = ReadAll(kManPage);
  for (size_t at; (at = man.find("\\-")) != std::string::npos;) man.erase(at, 1);
  for (const char* code : {"target-exists", "duplicate-name", "permission-denied", "system-error"})
    EXPECT_NE(man.find(std::string(".B ") + code), std::string::npos) << code;
  // And the README's table has every code the page lists.
  const std::string readme = ReadAll(VELKARO_SOURCE_DIR "/README.md");
  const size_t codes = man.find("The codes:"), end = man.find(".SH", codes);
  ASSERT_NE(codes, std::string::npos);
  int listed = 0;
  for (size_t at = man.find("\n.B ", codes); at < end; at = man.find("\n.B ", at + 1), ++listed) {
    const std::string code = man.substr(at + 4, man.find('\n', at + 1) - at - 4);
    EXPECT_NE(readme.find("| `" + code + "` |"), std::string::npos) << code;
  }
  EXPECT_GT(listed, 10);
}

TEST(RecursiveRows, NamesAlikeInTwoFoldersGiveTwoRows) {
  TempFolder dir;
  mkdir((dir / "CD1").c_str(), 0755);
  mkdir((dir / "CD2").c_str(), 0755);
  dir.Write("CD1/01.mp3", "");
  dir.Write("CD2/01.mp3", "");
  const std::string d = dir.path();
  RanApart preview = RunCliApart("preview --recursive --prefix x " + Quote(d));
  EXPECT_EQ(preview.out, d + "CD1/\t01.mp3\tx0.mp3\n" + d + "CD2/\t01.mp3\tx1.mp3\n");
  RanApart fields = RunCliApart("tags-from-names --recursive --dry-run --pattern '#4' " + Quote(d));
  EXPECT_EQ(fields.out.rfind(d + "CD1/\t01.mp3\t", 0), 0u) << fields.out;
  EXPECT_NE(fields.out.find("\n" + d + "CD2/\t01.mp3\t"), std::string::npos) << fields.out;
  RanApart rename = RunCliApart("rename --recursive --prefix x --journal " + Quote(d + "j.txt") + " " + Quote(d));
  EXPECT_EQ(rename.out, d + "CD1/\t01.mp3\tx0.mp3\t更名成功\n" + d + "CD2/\t01.mp3\tx1.mp3\t更名成功\n");
}

}  // namespace
}  // namespace velkaro
