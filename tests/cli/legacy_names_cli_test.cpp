// velkaro-cli on names whose bytes are not UTF-8: they keep their bytes
// through every rule, and --rule encoding converts them to UTF-8.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "platform/file_system.h"
#include "run_cli.h"
#include "support/legacy_bytes.h"
#include "support/temp_folder.h"

namespace velkaro {
namespace {

using namespace test;

// Rows print each byte of such a name that is not UTF-8 as a lowercase \xNN escape, as the
// expected output below shows.
const std::string kGbk = "\xC4\xE3\xBA\xC3.txt";  // 你好.txt
const std::string kLatin1 = "na\xEFve doc.txt";
const std::string kBig5 = "\xC2\xC2\xC0\xC9.txt";  // 舊檔.txt

// Each file holds its own name as contents, so in the name-to-contents maps compared below a
// renamed file shows its old name as its value.
struct Folder {
  TempFolder dir;
  std::string paths;  // every file, quoted, in the order made
  explicit Folder(const std::vector<std::string>& names) {
    for (const std::string& n : names) {
      dir.Write(n, n);
      paths += " " + Quote(dir.path() + n);
    }
  }
  std::string Journal() const { return " --journal " + Quote(dir / "journal"); }
};

TEST(LegacyNamesCli, ARuleKeepsTheBytesItDoesNotChange) {
  Folder f({kGbk, kLatin1, kBig5});
  const auto before = test::FilesBesideJournal(f.dir);
  // A replace of a text that is not there changes no name.
  RanApart same = RunCliApart("rename --rule replace --find zzz --with y" + f.Journal() + f.paths);
  EXPECT_EQ(same.exitCode, 0);
  EXPECT_EQ(same.out,
            "\\xc4\\xe3\\xba\\xc3.txt\t\\xc4\\xe3\\xba\\xc3.txt\t更名成功\n"
            "na\\xefve doc.txt\tna\\xefve doc.txt\t更名成功\n"
            "\\xc2\\xc2\\xc0\\xc9.txt\t\\xc2\\xc2\\xc0\\xc9.txt\t更名成功\n");
  EXPECT_EQ(test::FilesBesideJournal(f.dir), before);

  // Only the Latin-1 name has a space; its \xEF byte survives the replace untouched.
  RanApart ran = RunCliApart("rename --rule replace --find ' ' --with _" + f.Journal() + f.paths);
  EXPECT_EQ(ran.exitCode, 0);
  EXPECT_EQ(test::FilesBesideJournal(f.dir),
            (std::map<std::string, std::string>{{kGbk, kGbk}, {"na\xEFve_doc.txt", kLatin1}, {kBig5, kBig5}}));
  // Undo with the same journal brings back the first map.
  EXPECT_EQ(RunCliApart("undo" + f.Journal()).exitCode, 0);
  EXPECT_EQ(test::FilesBesideJournal(f.dir), before);
}

TEST(LegacyNamesCli, RuleEncodingRenamesToUtf8AndUndoes) {
  Folder f({kGbk, kLatin1, "歌.mp3"});
  const auto before = test::FilesBesideJournal(f.dir);
  // Without --from the GBK and Latin-1 names are still read, and a UTF-8 name maps to itself;
  // preview moves nothing.
  RanApart preview = RunCliApart("preview --rule encoding" + f.paths);
  EXPECT_EQ(preview.exitCode, 0);
  EXPECT_EQ(preview.out, "\\xc4\\xe3\\xba\\xc3.txt\t你好.txt\nna\\xefve doc.txt\tnaïve doc.txt\n歌.mp3\t歌.mp3\n");
  EXPECT_EQ(test::FilesBesideJournal(f.dir), before);

  RanApart ran = RunCliApart("rename --rule encoding --from auto" + f.Journal() + f.paths);
  EXPECT_EQ(ran.exitCode, 0) << ran.err;
  EXPECT_EQ(test::FilesBesideJournal(f.dir),
            (std::map<std::string, std::string>{{"你好.txt", kGbk}, {"naïve doc.txt", kLatin1}, {"歌.mp3", "歌.mp3"}}));
  EXPECT_EQ(RunCliApart("undo" + f.Journal()).exitCode, 0);
  EXPECT_EQ(test::FilesBesideJournal(f.dir), before);
}

TEST(LegacyNamesCli, RuleEncodingReadsTheChosenCodePageAndSaysWhatItCannotRead) {
  Folder f({kGbk, kBig5});
  // A chosen page is applied to every name even where it is the wrong one: GBK turns the Big5 name
  // into 侣郎 and Big5 turns the GBK name into 斕疑.
  RanApart gbk = RunCliApart("preview --rule encoding --from gbk" + f.paths);
  EXPECT_EQ(gbk.out, "\\xc4\\xe3\\xba\\xc3.txt\t你好.txt\n\\xc2\\xc2\\xc0\\xc9.txt\t侣郎.txt\n");
  RanApart big5 = RunCliApart("preview --rule encoding --from big5" + f.paths);
  EXPECT_EQ(big5.out, "\\xc4\\xe3\\xba\\xc3.txt\t斕疑.txt\n\\xc2\\xc2\\xc0\\xc9.txt\t舊檔.txt\n");

  Folder g({"x\xFF.txt"});
  // Shift-JIS cannot read \xFF, so the row has an empty new name and 更名失败, the run exits 1 with
  // the reason on standard error, and the file keeps its name.
  RanApart none = RunCliApart("rename --rule encoding --from shift-jis" + g.Journal() + g.paths);
  EXPECT_EQ(none.exitCode, 1);
  EXPECT_EQ(none.out, "x\\xff.txt\t\t更名失败\n");
  EXPECT_NE(none.err.find("所选的编码读不出这个文件名"), std::string::npos) << none.err;
  EXPECT_TRUE(g.dir.Exists("x\xFF.txt"));
}

TEST(LegacyNamesCli, FromTakesTheCodePagesItNames) {
  Folder f({kGbk});
  // utf-8, a page outside the list and an empty value are usage errors, exit 2, and the message
  // names --from and lists the pages it takes.
  for (const char* bad : {"utf-8", "koi8-r", ""}) {
    SCOPED_TRACE(bad);
    Ran ran = RunCli("preview --rule encoding --from " + Quote(bad) + f.paths);
    EXPECT_EQ(ran.exitCode, 2);
    EXPECT_NE(ran.out.find("--from"), std::string::npos) << ran.out;
  }
  EXPECT_NE(RunCli("preview --rule encoding --from utf-8" + f.paths).out.find("gbk|big5|latin1|shift-jis|euc-kr|cp1251"),
            std::string::npos);
  EXPECT_NE(RunCli("preview --help").out.find("--from auto|gbk|big5"), std::string::npos);
}

}  // namespace
}  // namespace velkaro
