// velkaro-cli preview and rename with the MP3 rule.
#include <gtest/gtest.h>

#include "platform/codepage.h"
#include "run_cli.h"
#include "support/temp_folder.h"
#include "tags/id3_fixtures.h"

namespace velkaro {
namespace {

using namespace test;

struct Music {
  TempFolder folder;
  Music() {
    folder.Write("1.mp3", Tag(3, Frame23("TPE1", Utf16("周杰伦")) + Frame23("TIT2", Utf16("晴天")), 20) + Audio(100) +
                              V1Block("V1 Title", "V1 Artist", "", "", "", 0, 0, 17));
    folder.Write("2.MP3", Tag(4, Frame24("TPE1", Utf8Field("Abc")) + Frame24("TIT2", Utf8Field("Song"))) + Audio(100));
  }
  std::string Path() const { return Quote(folder.path()); }
};

// Both files under one pattern: 1.mp3's tag gives artist and title, so #1 is the artist and #2 the
// title. The upper-case extension of 2.MP3 comes out as lower-case .mp3 in its new name.
TEST(Mp3RuleCli, PreviewNamesFilesFromTheirTags) {
  Music m;
  Ran ran = RunShell(Quote(kCli) + " preview --rule mp3 --pattern '#1-#2' " + m.Path());
  EXPECT_EQ(ran.exitCode, 0);
  EXPECT_EQ(ran.out, "1.mp3\t周杰伦-晴天.mp3\n2.MP3\tAbc-Song.mp3\n");

  // With --prefer v1, 1.mp3 takes its title and the trailing 17 from its v1 block. 2.MP3 has no v1
  // block, so its title still comes from its v2 tag and #6 comes out empty.
  ran = RunShell(Quote(kCli) + " preview --rule mp3 --pattern '#2 (#6)' --prefer v1 " + m.Path());
  EXPECT_EQ(ran.out, "1.mp3\tV1 Title (17).mp3\n2.MP3\tSong ().mp3\n");
}

TEST(Mp3RuleCli, RenameTakesTheTagNamesAndUntaggedFilesFail) {
  Music m;
  // The untagged 3.mp3 makes the run exit 1, yet both tagged files are still renamed and 3.mp3
  // stays where it was. Standard error is dropped here.
  m.folder.Write("3.mp3", Audio(100));
  TempFolder journal;
  Ran ran = RunShell(Quote(kCli) + " rename --journal " + Quote(journal / "journal.txt") + " --rule mp3 --pattern=#2 " +
                     m.Path() + " 2>/dev/null");
  EXPECT_EQ(ran.exitCode, 1);
  EXPECT_TRUE(m.folder.Exists("晴天.mp3"));
  EXPECT_TRUE(m.folder.Exists("Song.mp3"));
  EXPECT_TRUE(m.folder.Exists("3.mp3"));
}

TEST(Mp3RuleCli, FilesWithoutANameGiveTheMp3Reason) {
  Music m;
  m.folder.Write("3.mp3", Audio(100));
  m.folder.Write("4.txt", "text");
  // The redirections apply left to right: standard error goes into the pipe first, then standard
  // output is discarded, so out holds only the error lines. They show one reason for an untagged
  // MP3 and another for a file that is not an MP3.
  Ran ran = RunShell(Quote(kCli) + " preview --rule mp3 --pattern '#1' " + m.Path() + " 2>&1 >/dev/null");
  EXPECT_EQ(ran.exitCode, 1);
  EXPECT_EQ(ran.out, "velkaro-cli: 3.mp3: 无标签\nvelkaro-cli: 4.txt: 非MP3文件\n");
}

TEST(Mp3RuleCli, BadPriorityIsAUsageError) {
  Music m;
  Ran ran = RunCli("preview --rule mp3 --prefer v3 " + m.Path());
  EXPECT_EQ(ran.exitCode, 2);
  EXPECT_NE(ran.out.find("--prefer"), std::string::npos);
  // Exit 2 is the usage error; --pattern belongs to the MP3 rule, so it is refused without --rule
  // mp3.
  ran = RunCli("preview --pattern '#1' " + m.Path());  // an option of the MP3 rule without it
  EXPECT_EQ(ran.exitCode, 2);
}

}  // namespace
}  // namespace velkaro
