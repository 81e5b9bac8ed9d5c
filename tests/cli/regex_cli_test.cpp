// velkaro-cli's replace rule with --regex: the window's results, and a
// pattern that does not compile refused before any file is touched.
#include <gtest/gtest.h>

#include "run_cli.h"
#include "support/temp_folder.h"

namespace velkaro {
namespace {

using namespace test;

TEST(RegexCli, PreviewsWithGroups) {
  struct Case {
    const char* name;
    const char* options;
    const char* newName;
  };
  // Each case is previewed on its own file, and the output row must be "old\tnew". The first uses
  // groups $2 and $3 to drop the track number. The second anchors the whole name without its
  // extension, matches "img" against "IMG" case-insensitively and fills the named group ${n}. The
  // third misses because of --case-sensitive, so the name stays unchanged. The fourth reaches the
  // extension through --scope all, and "été" matches "ÉTÉ" regardless of case.
  const Case cases[] = {
      {"03 - 周杰伦 - 晴天.mp3", R"(--rule replace --regex --find '(\d+) - (.+) - (.+)' --with '$2 - $3')",
       "周杰伦 - 晴天.mp3"},
      {"IMG_0042.JPG", R"(--rule replace --regex --find '^img_(?<n>\d+)$' --with 'photo-${n}')", "photo-0042.JPG"},
      {"IMG_0042.JPG", R"(--rule replace --regex --case-sensitive --find '^img_' --with x)", "IMG_0042.JPG"},
      {"ÉTÉ.Txt", "--rule replace --regex --find 'été|txt' --with X --scope all", "X.X"},
      // Without --regex the same text is searched literally.
      {"a(1).txt", "--rule replace --find '(1)' --with 2", "a2.txt"},
  };
  TempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.options);
    folder.Write(c.name, "");
    Ran ran = RunCli(std::string("preview ") + c.options + " " + Quote(folder.path() + c.name));
    EXPECT_EQ(ran.exitCode, 0);
    EXPECT_EQ(ran.out, std::string(c.name) + "\t" + c.newName + "\n");
  }
}

// "(ab" leaves a group open, so the pattern fails to compile; the result is a usage error, exit 2,
// and abc.txt keeps its name.
TEST(RegexCli, AnInvalidPatternIsRefusedAndNothingMoves) {
  TempFolder folder;
  folder.Write("abc.txt", "");
  Ran ran = RunCli("rename --rule replace --regex --find '(ab' --with x --journal " +
                   Quote(folder.path() + "journal.txt") + " " + Quote(folder.path() + "abc.txt"));
  EXPECT_EQ(ran.exitCode, 2);
  EXPECT_NE(ran.out.find("--find: 正则表达式有误"), std::string::npos) << ran.out;
  EXPECT_TRUE(folder.Exists("abc.txt"));
}

TEST(RegexCli, AReplacementNamingAMissingGroupIsRefusedAndNothingMoves) {
  TempFolder folder;
  folder.Write("ab.txt", "");
  // The pattern has two groups, so "$3" and the named "${nope}" both refer to groups that do not
  // exist. Each is refused with exit 2 before the journal file is even created.
  for (const char* with : {"$3", "${nope}"}) {
    SCOPED_TRACE(with);
    Ran ran = RunCli(std::string("rename --rule replace --regex --find '(a)(b)' --with '") + with + "' --journal " +
                     Quote(folder.path() + "journal.txt") + " " + Quote(folder.path() + "ab.txt"));
    EXPECT_EQ(ran.exitCode, 2);
    EXPECT_NE(ran.out.find(std::string("--with: 替换文字中的“") + with + "”"), std::string::npos) << ran.out;
    EXPECT_TRUE(folder.Exists("ab.txt"));
    EXPECT_FALSE(folder.Exists("journal.txt"));
  }
}

TEST(RegexCli, ANamePassingTheMatchLimitFailsWithItsReason) {
  TempFolder folder;
  // (.*a){25} against a hundred "a"s backtracks until it passes the match limit. That file fails
  // with exit 1, not a usage error, and keeps its name. b.txt has no "a", so it fails to match at
  // once.
  const std::string name = std::string(100, 'a') + ".txt";
  folder.Write(name, "");
  folder.Write("b.txt", "");
  Ran ran = RunCli("rename --json --rule replace --regex --find '(.*a){25}' --with x --journal " +
                   Quote(folder.path() + "journal.txt") + " " + Quote(folder.path()));
  EXPECT_EQ(ran.exitCode, 1);
  EXPECT_NE(ran.out.find("\"reason\":\"正则表达式超出匹配限制\",\"code\":\"regex-match-limit\""), std::string::npos)
      << ran.out;
  EXPECT_TRUE(folder.Exists(name));
}

}  // namespace
}  // namespace velkaro
