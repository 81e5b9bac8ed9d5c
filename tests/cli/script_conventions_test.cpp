// velkaro-cli as scripts lean on it: --version, paths from standard input,
// JSON rows, names that are not UTF-8, and the summary kept off standard output.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "run_cli.h"
#include "support/temp_folder.h"

namespace velkaro {
namespace {

using namespace test;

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

TEST(CliVersion, NamesTheProgramAndItsVersion) {
  RanApart ran = RunCliApart("--version");
  EXPECT_EQ(ran.exitCode, 0);
  EXPECT_EQ(ran.out, std::string("velkaro-cli ") + VELKARO_VERSION + "\n");
  EXPECT_EQ(ran.err, "");
}

TEST(StdinPaths, OneALineInTheOrderGivenAndInPlaceOfTheDash) {
  Folder f({"b b.txt", "a.txt", "c.txt"});
  // Empty lines are skipped; "-" stands where it is among the other paths.
  std::string input = f.dir + "b b.txt\n\n" + f.dir + "a.txt";
  RanApart ran = RunCliApart("preview --prefix n " + Quote(f.dir + "c.txt") + " -", input);
  EXPECT_EQ(ran.exitCode, 0) << ran.err;
  EXPECT_EQ(ran.out, "c.txt\tn0.txt\nb b.txt\tn1.txt\na.txt\tn2.txt\n");
}

TEST(StdinPaths, NulSeparatedAsFindPrint0GivesThem) {
  Folder f({"line\nbreak.txt", "plain.txt"});
  std::string input = f.dir + "line\nbreak.txt" + '\0' + f.dir + "plain.txt" + '\0';
  for (const char* flag : {"-0", "--null"}) {
    SCOPED_TRACE(flag);
    RanApart ran = RunCliApart(std::string("preview ") + flag + " --prefix n -", input);
    EXPECT_EQ(ran.exitCode, 0) << ran.err;
    EXPECT_EQ(ran.out, "line\\nbreak.txt\tn0.txt\nplain.txt\tn1.txt\n");
  }
  // The same input read as lines names two files that are not there.
  RanApart lines = RunCliApart("preview --prefix n -", input);
  EXPECT_EQ(lines.exitCode, 1);
}

TEST(StdinPaths, RenameReadsThemTooAndADashTwiceIsAUsageError) {
  Folder f({"x.txt"});
  RanApart ran = RunCliApart("rename --journal " + f.Journal() + " --prefix r -", f.dir + "x.txt\n");
  EXPECT_EQ(ran.exitCode, 0) << ran.err;
  EXPECT_TRUE(f.root.Exists("d/r0.txt"));
  RanApart twice = RunCliApart("preview - -", "");
  EXPECT_EQ(twice.exitCode, 2);
  EXPECT_NE(twice.err.find("只能给一次"), std::string::npos) << twice.err;
  RanApart none = RunCliApart("preview -", "");
  EXPECT_EQ(none.exitCode, 2);  // no PATH at all
}

// Every kind of awkward name, as preview prints it in both formats.
TEST(RowFormats, AwkwardNamesInTsvAndJson) {
  struct Case {
    std::string name, tsv, json, hex = "";  // hex: the name's bytes, for one that is not UTF-8
  } cases[] = {
      {"plain.txt", "plain.txt", "plain.txt"},
      {"tab\there.txt", "tab\\there.txt", "tab\\there.txt"},
      {"back\\slash.txt", "back\\\\slash.txt", "back\\\\slash.txt"},
      {"quote\".txt", "quote\".txt", "quote\\\".txt"},
      {"中文.txt", "中文.txt", "中文.txt"},
      {"\xD6\xD0.txt", "\\xd6\\xd0.txt", "\\udcd6\\udcd0.txt", "d6d02e747874"},  // GBK bytes, not UTF-8
      // Control characters would act on a terminal: escaped in both forms.
      {"ctl\x01.txt", "ctl\\x01.txt", "ctl\\u0001.txt"},
      {"esc\x1b[31m.txt", "esc\\x1b[31m.txt", "esc\\u001b[31m.txt"},
      {"del\x7f.txt", "del\\x7f.txt", "del\\u007f.txt"},
      {"c1\xc2\x9b.txt", "c1\\xc2\\x9b.txt", "c1\\u009b.txt"},  // U+009B, the one-byte CSI
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tsv);
    Folder f({c.name});
    RanApart tsv = RunCliApart("preview --text n --digits '' --step 0 --start 7 " + Quote(f.dir));
    EXPECT_EQ(tsv.out, c.tsv + "\tn7.txt\n");
    RanApart json = RunCliApart("preview --json --text n --digits '' --step 0 --start 7 " + Quote(f.dir));
    const std::string hex = c.hex.empty() ? "" : ",\"old_hex\":\"" + c.hex + "\"";
    EXPECT_EQ(json.out, "{\"old\":\"" + c.json + "\",\"new\":\"n7.txt\",\"folder\":\"" + f.dir +
                            "\",\"outcome\":\"ok\",\"reason\":\"\",\"code\":\"\"" + hex + "}\n");
  }
}

TEST(RowFormats, RenameAndUndoPrintNamesAsPreviewDoes) {
  // 中 (GBK bytes) comes before Latin names in the Chinese order.
  Folder f({"\xD6\xD0.txt", "b.txt"});
  RanApart preview = RunCliApart("preview --prefix p " + Quote(f.dir));
  RanApart rename = RunCliApart("rename --journal " + f.Journal() + " --prefix p " + Quote(f.dir));
  EXPECT_EQ(rename.exitCode, 0) << rename.err;
  EXPECT_EQ(rename.out, "\\xd6\\xd0.txt\tp0.txt\t更名成功\nb.txt\tp1.txt\t更名成功\n");
  EXPECT_EQ(preview.out, "\\xd6\\xd0.txt\tp0.txt\nb.txt\tp1.txt\n");
  RanApart undo = RunCliApart("undo --json --journal " + f.Journal());
  EXPECT_EQ(undo.exitCode, 0) << undo.err;
  EXPECT_EQ(undo.out, "{\"old\":\"p0.txt\",\"new\":\"\\udcd6\\udcd0.txt\",\"folder\":\"" + f.dir +
                          "\",\"outcome\":\"undone\",\"reason\":\"\",\"code\":\"\",\"new_hex\":\"d6d02e747874\"}\n"
                          "{\"old\":\"p1.txt\",\"new\":\"b.txt\",\"folder\":\"" +
                          f.dir + "\",\"outcome\":\"undone\",\"reason\":\"\",\"code\":\"\"}\n");
  EXPECT_EQ(undo.err, "上一次的操作已经成功撤消！\n");
  EXPECT_TRUE(f.root.Exists("d/\xD6\xD0.txt"));
}

TEST(RowFormats, JsonRowsTellTheOutcomeAndTheReason) {
  Folder f({"a.txt", "b.txt"});
  f.root.Write("d/keep0.txt", "outsider");
  const std::string paths = Quote(f.dir + "a.txt") + " " + Quote(f.dir + "b.txt");
  RanApart preview = RunCliApart("preview --json --prefix keep --digits '' --step 0 " + paths);
  EXPECT_EQ(preview.exitCode, 1);
  RanApart rename =
      RunCliApart("rename --json --journal " + f.Journal() + " --prefix keep --digits '' --step 0 " + paths);
  EXPECT_EQ(rename.exitCode, 1);
  for (const RanApart* ran : {&preview, &rename}) {
    // One object a line, nothing else on standard output.
    size_t lines = 0;
    for (char c : ran->out) lines += c == '\n';
    EXPECT_EQ(lines, 2u) << ran->out;
    EXPECT_EQ(ran->out.rfind("{\"old\":\"a.txt\",\"new\":\"keep0.txt\",\"folder\":\"" + f.dir + "\",\"outcome\":\"", 0),
              0u)
        << ran->out;
  }
  EXPECT_NE(preview.out.find("\"outcome\":\"trouble\",\"reason\":\""), std::string::npos) << preview.out;
  EXPECT_EQ(preview.out.find("\"reason\":\"\""), std::string::npos) << "every row has a reason: " << preview.out;
  EXPECT_NE(rename.out.find("\"outcome\":\"failed\""), std::string::npos) << rename.out;
  EXPECT_NE(rename.err.find("更名失败"), std::string::npos) << rename.err;  // the summary, on stderr
  EXPECT_EQ(f.root.Read("d/keep0.txt"), "outsider");
}

}  // namespace
}  // namespace velkaro
