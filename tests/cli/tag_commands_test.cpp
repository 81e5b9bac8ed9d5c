// velkaro-cli tags, tag-write and tag-remove, run as a script runs them.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "run_cli.h"
#include "support/temp_folder.h"

namespace velkaro {
namespace {

using namespace test;

std::string Audio() {
  std::string a(4000, '\0');
  for (size_t i = 0; i < a.size(); ++i) a[i] = static_cast<char>(0xE0 + i % 17);
  return a;
}

TEST(TagCommands, WriteThenReadAsTsv) {
  TempFolder dir;
  std::string f = Quote(dir.Write("song.mp3", Audio()));
  ASSERT_EQ(RunCli("tag-write --v2 --title " + Quote("中文\t标题") +
                   " --artist 'A\\B' --album 'Line1\nLine2'"
                   " --track 3/12 --year 2004 --genre 17 --comment Nice --composer C --original-artist O"
                   " --copyright P --url http://u --encoded-by E " +
                   f)
                .exitCode,
            0);
  ASSERT_EQ(
      RunCli("tag-write --v1 --title T1 --artist A1 --album B1 --track 7 --year 1999 --genre 13 --comment c1 " + f)
          .exitCode,
      0);
  Ran ran = RunCli("tags --tsv " + f);
  EXPECT_EQ(ran.exitCode, 0);
  EXPECT_EQ(ran.out,
            dir.path() +
                "song.mp3\t1\t1\t中文\\t标题\tA\\\\B\tLine1\\nLine2\t3/12\t2004\tRock\tNice\tC\tO\tP\thttp://u\tE"
                "\tT1\tA1\tB1\t7\t1999\t13\tc1\n");
  // The readable form names each field.
  Ran readable = RunCli("tags " + f);
  EXPECT_NE(readable.out.find("    original artist: O\n"), std::string::npos);
  EXPECT_NE(readable.out.find("    genre: 13\n"), std::string::npos);

  EXPECT_EQ(RunCli("tag-remove --v2 " + f).exitCode, 0);
  EXPECT_EQ(RunCli("tag-remove --v1 " + f).exitCode, 0);
  EXPECT_EQ(RunCli("tags --tsv " + f).out, dir.path() + "song.mp3\t0\t0" + std::string(19, '\t') + "\n");
  EXPECT_EQ(dir.Read("song.mp3"), Audio());
}

// tag-write edits: what is not given stays, '' empties a field, the other tag is not touched.
TEST(TagCommands, WriteChangesOnlyTheGivenFields) {
  TempFolder dir;
  std::string f = Quote(dir.Write("song.mp3", Audio()));
  ASSERT_EQ(RunCli("tag-write --v2 --title First --artist Someone --genre 17 --comment c " + f).exitCode, 0);
  ASSERT_EQ(RunCli("tag-write --v1 --title V1 --artist A1 --track 4 --genre 13 " + f).exitCode, 0);
  ASSERT_EQ(RunCli("tag-write --v2 --title Second " + f).exitCode, 0);
  EXPECT_EQ(RunCli("tags --tsv " + f).out, dir.path() +
                                               "song.mp3\t1\t1\tSecond\tSomeone\t\t\t\tRock\tc\t\t\t\t\t"
                                               "\tV1\tA1\t\t4\t\t13\t\n");
  ASSERT_EQ(RunCli("tag-write --v2 --artist '' " + f).exitCode, 0);
  ASSERT_EQ(RunCli("tag-write --v1 --album Alb " + f).exitCode, 0);
  EXPECT_EQ(RunCli("tags --tsv " + f).out, dir.path() +
                                               "song.mp3\t1\t1\tSecond\t\t\t\t\tRock\tc\t\t\t\t\t"
                                               "\tV1\tA1\tAlb\t4\t\t13\t\n");
}

// An ID3v1 track holds one byte: a larger number is refused with its reason
// and the file left as it was, never written as another track (1000 as 232).
TEST(TagCommands, AnId3v1TrackBeyondItsByteIsRefused) {
  TempFolder dir;
  std::string f = Quote(dir.Write("song.mp3", Audio()));
  ASSERT_EQ(RunCli("tag-write --v1 --title T --track 4 " + f).exitCode, 0);
  const std::string before = dir.Read("song.mp3");
  for (const char* args : {"tag-write --v1 --track 1000 ", "tag-write --v1 --track 300 --title New ",
                           "tag-write --v1 --track 256/300 "}) {
    Ran ran = RunCli(args + f);
    EXPECT_EQ(ran.exitCode, 1) << args;
    EXPECT_NE(ran.out.find("0 到 255"), std::string::npos) << args << ": " << ran.out;
    EXPECT_EQ(dir.Read("song.mp3"), before) << args;
  }
  // 255 fits the byte; ID3v2 holds any track.
  EXPECT_EQ(RunCli("tag-write --v1 --track 255 " + f).exitCode, 0);
  EXPECT_EQ(RunCli("tag-write --v2 --track 1000 " + f).exitCode, 0);
  EXPECT_EQ(RunCli("tags --tsv " + f).out,
            dir.path() + "song.mp3\t1\t1\t\t\t\t1000\t\t\t\t\t\t\t\t\tT\t\t\t255\t\t255\t\n");
}

// A FIFO is refused at once (a blocking open would wait for a writer for ever),
// and every failure names its cause.
TEST(TagCommands, FailuresNameTheirCause) {
  TempFolder dir;
  ASSERT_EQ(::mkfifo((dir / "fifo.mp3").c_str(), 0644), 0);
  std::string fifo = Quote(dir / "fifo.mp3");
  for (const std::string& args : {"tags " + fifo, "tag-write --v2 --title x " + fifo, "tag-remove --v1 " + fifo}) {
    Ran ran = RunCli(args);
    EXPECT_EQ(ran.exitCode, 1) << args;
    EXPECT_NE(ran.out.find("not a regular file"), std::string::npos) << args << ": " << ran.out;
  }
  std::string missing = Quote(dir / "missing.mp3");
  EXPECT_NE(RunCli("tags " + missing).out.find("no such file"), std::string::npos);
  if (::geteuid() != 0) {
    std::string locked = dir.Write("locked.mp3", Audio());
    ::chmod(locked.c_str(), 0444);
    EXPECT_NE(RunCli("tag-write --v2 --title x " + Quote(locked)).out.find("permission denied"), std::string::npos);
  }
}

// The options of tag-write are listed in field order, wrapped.
TEST(TagCommands, HelpListsTheWriteOptions) {
  Ran help = RunCli("--help");
  EXPECT_NE(
      help.out.find("  tag-write [--v1] [--v2] [--title T] [--artist T] [--album T] [--track T] [--year T] [--genre N]\n"
                    "            [--comment T] [--composer T] [--original-artist T] [--copyright T] [--url T]\n"
                    "            [--encoded-by T] [--] FILE\n"
                    "      edit one tag of a file"),
      std::string::npos)
      << help.out;
}

TEST(TagCommands, JsonHasAnObjectPerFileAndNullForAMissingTag) {
  TempFolder dir;
  std::string f = Quote(dir.Write("song.mp3", Audio()));
  const std::string bare = dir.Write("bare.mp3", Audio());
  // A title with a quote, a tab and ESC, which a terminal would act on.
  ASSERT_EQ(RunCli("tag-write --v2 --title " + Quote("Say \"hi\"\t\x1b[2J") + " --original-artist O " + f).exitCode, 0);
  RanApart ran = RunCliApart("tags --json " + f + " " + Quote(bare));
  EXPECT_EQ(ran.exitCode, 0) << ran.err;
  EXPECT_EQ(ran.out,
            "{\"file\":\"" + dir.path() +
                "song.mp3\",\"id3v1\":null,\"id3v2\":{\"title\":\"Say \\\"hi\\\"\\t\\u001b[2J\",\"artist\":\"\","
                "\"album\":\"\",\"track\":\"\",\"year\":\"\",\"genre\":\"\",\"comment\":\"\",\"composer\":\"\","
                "\"original_artist\":\"O\",\"copyright\":\"\",\"url\":\"\",\"encoded_by\":\"\"}}\n"
                "{\"file\":\"" +
                bare + "\",\"id3v1\":null,\"id3v2\":null}\n");
  // The other forms keep ESC off the terminal too.
  EXPECT_NE(RunCli("tags --tsv " + f).out.find("Say \"hi\"\\t\\x1b[2J\t"), std::string::npos);
  EXPECT_NE(RunCli("tags " + f).out.find("    title: Say \"hi\"\t\\x1b[2J\n"), std::string::npos);
}

TEST(TagCommands, UsageErrorsAndFailures) {
  TempFolder dir;
  std::string f = Quote(dir.Write("song.mp3", Audio()));
  const char* usage[] = {
      "tag-write --title x ",         // no version
      "tag-write --v1 --v2 ",         // both
      "tag-write --v2 --genre 126 ",  // outside the table
      "tag-write --v2 --genre Rock ",
      "tag-write --v2 --colour red ",
      "tag-write --v1 --composer x ",  // ID3v1 has no such field
      "tag-write --v2 --title ",       // value missing (the file is taken as the title)
      "tag-remove ",
      "tags --frobnicate ",
  };
  for (const char* args : usage) EXPECT_EQ(RunCli(args + f).exitCode, 2) << args;
  EXPECT_EQ(RunCli("tags").exitCode, 2);
  EXPECT_EQ(dir.Read("song.mp3"), Audio());  // none of them touched the file

  std::string missing = Quote(dir / "missing.mp3");
  EXPECT_EQ(RunCli("tags --tsv " + missing).exitCode, 1);
  EXPECT_EQ(RunCli("tag-write --v2 --title x " + missing).exitCode, 1);
  EXPECT_EQ(RunCli("tag-remove --v1 " + missing).exitCode, 1);
  // One unreadable file among others: the others are still listed.
  Ran mixed = RunCli("tags --tsv " + missing + " " + f);
  EXPECT_EQ(mixed.exitCode, 1);
  EXPECT_NE(mixed.out.find(dir.path() + "song.mp3\t0\t0"), std::string::npos);
}

}  // namespace
}  // namespace velkaro
