// velkaro-cli preview with the replace, insert and case rules gives the
// pages' results.
#include <gtest/gtest.h>

#include "run_cli.h"
#include "support/temp_folder.h"

namespace velkaro {
namespace {

using namespace test;

// Each case creates an empty file with this name, runs preview with these options, and expects
// exactly one output line: the old name, a tab, then the new name.
struct Case {
  const char* name;     // the file, created on the fly
  const char* options;  // rule options, quoted for the shell
  const char* newName;
};

// All cases share one temp folder, and each writes its file empty, so only the name matters.
void CheckPreviews(const std::vector<Case>& cases) {
  TempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.options);
    folder.Write(c.name, "");
    // The 2>&1 merges stderr into out, so any diagnostic from preview breaks the exact comparison
    // below. The file path is made by joining folder.path() and the name directly.
    Ran ran = RunShell(Quote(kCli) + " preview " + c.options + " " + Quote(folder.path() + c.name) + " 2>&1");
    EXPECT_EQ(ran.exitCode, 0);
    EXPECT_EQ(ran.out, std::string(c.name) + "\t" + c.newName + "\n");
  }
}

// By default only the name part is searched, so in a.b.c.txt the last dot is kept as the extension
// separator. The match ignores case unless --case-sensitive is given. Omitting --with deletes the
// match, and with --scope ext the dot goes too (song.mp3 becomes song). Under --scope all, e.t is
// not found in file.txt because the match would span the dot.
TEST(TextRulesCli, ReplacePreviews) {
  CheckPreviews({
      {"my song.mp3", "--rule replace --find ' ' --with _", "my_song.mp3"},
      {"a.b.c.txt", "--rule replace --find . --with -", "a-b-c.txt"},
      {"Song.MP3", "--rule replace --find mp3 --with wma --scope ext", "Song.wma"},
      {"Song.MP3", "--rule replace --find mp3 --with wma --scope ext --case-sensitive", "Song.MP3"},
      {"song.mp3", "--rule replace --find mp3 --scope=ext", "song"},
      {"mp3 song.mp3", "--rule replace --find mp3 --with X --scope all", "X song.X"},
      {"file.txt", "--rule replace --find e.t --with '' --scope all", "file.txt"},
      {"歌曲abc.MP3", "--rule replace --find 曲AB --with -", "歌-c.MP3"},
  });
}

// Positions count from 1: --name-pos 3 makes X the third character (soXng), and a position past
// the end appends. An empty --ext-pos puts the text just before the dot. Inserting extension text
// into a name without one adds the dot (README.txt).
TEST(TextRulesCli, InsertPreviews) {
  CheckPreviews({
      {"song.mp3", "--rule insert --name-text '01 '", "01 song.mp3"},
      {"song.mp3", "--rule insert --name-text X --name-pos 3", "soXng.mp3"},
      {"song.mp3", "--rule insert --name-text X --name-pos 99", "songX.mp3"},
      {"song.mp3", "--rule insert --name-text _live --name-end", "song_live.mp3"},
      {"song.mp3", "--rule insert --ext-text X --ext-pos 1", "song.Xmp3"},
      {"song.mp3", "--rule insert --ext-text X --ext-pos 2", "song.mXp3"},
      {"song.mp3", "--rule insert --ext-text X --ext-end", "song.mp3X"},
      {"song.mp3", "--rule insert --ext-text X --ext-pos ''", "songX.mp3"},
      {"README", "--rule insert --ext-text txt", "README.txt"},
      {"README", "--rule insert --ext-text txt --ext-end", "README.txt"},
      {"song.mp3", "--rule insert --name-text X --ext-text X", "Xsong.Xmp3"},
      // The end wins over a position given beside it, as the window's disabled box.
      {"song.mp3", "--rule insert --name-text X --name-pos 2 --name-end", "songX.mp3"},
  });
}

// These cases use no --rule. A hex prefix is read only up to its leading 0, so 0x10 gives 0 and a
// name position of 0x3 means the start. Both inf and nan read as 0. Out-of-range decimals clamp to
// the int range, for example -1e30 becomes -2147483648. Positions clamp to the start or the end of
// the name or extension.
TEST(TextRulesCli, EveryNumberIsReadAsADecimalAndSaturates) {
  CheckPreviews({
      {"a.jpg", "--start 0x10", "0.jpg"},
      {"a.jpg", "--start inf", "0.jpg"},
      {"a.jpg", "--start -1e30 --digits 0", "-2147483648.jpg"},
      {"a.jpg", "--start 1e30", "2147483647.jpg"},
      {"a.jpg", "--digits 0x3 --start 7", "7.jpg"},
      {"a.jpg", "--scope ext --ext-text x --ext-digits nan", "a.x0"},
      {"song.mp3", "--rule insert --ext-text X --ext-pos -1e30", "songX.mp3"},
      {"song.mp3", "--rule insert --ext-text X --ext-pos 1e30", "song.mp3X"},
      {"song.mp3", "--rule insert --name-text X --name-pos -1e30", "Xsong.mp3"},
      {"song.mp3", "--rule insert --name-text X --name-pos inf", "Xsong.mp3"},
      {"song.mp3", "--rule insert --name-text X --name-pos 0x3", "Xsong.mp3"},
  });
}

TEST(TextRulesCli, AHugeDigitCountIsCappedAndFlaggedTooLong) {
  TempFolder folder;
  folder.Write("a.jpg", "");
  // The redirections apply left to right: 2>&1 points stderr at the pipe first, then stdout goes
  // to /dev/null. As a result, out holds only stderr.
  Ran ran =
      RunShell(Quote(kCli) + " preview --digits 2000000000 " + Quote(folder.path() + "a.jpg") + " 2>&1 >/dev/null");
  EXPECT_NE(ran.exitCode, 0);
  EXPECT_NE(ran.out.find("新文件名过长"), std::string::npos) << ran.out;
}

// Given no --name or --ext, the case rule uppercases both. With first-upper, leading digits,
// spaces and Han characters are skipped to reach the first letter (01 Track, 歌曲 Abc). The half and
// full width modes convert letters, digits, brackets and spaces, while the dot stays ASCII.
// Lowercasing leaves fullwidth letters alone, and the extension still takes the upper default.
TEST(TextRulesCli, CasePreviews) {
  CheckPreviews({
      {"My Song.Mp3", "--rule case", "MY SONG.MP3"},
      {"my song.MP3", "--rule case --name first-upper --ext lower", "My song.mp3"},
      {"01 track.mp3", "--rule case --name first-upper --ext lower", "01 Track.mp3"},
      {"ABC.Txt", "--rule case --name first-lower --ext first-lower", "aBC.txt"},
      {"2019.mp3", "--rule case --name first-upper --ext first-upper", "2019.Mp3"},
      {"README", "--rule case --name lower --ext upper", "readme"},
      {"歌曲 abc.mp3", "--rule case --name first-upper --ext lower", "歌曲 Abc.mp3"},
      {"My Song.Mp3", "--rule case --name keep --ext lower", "My Song.mp3"},
      {"ＡＢＣ１２３.mp3", "--rule case --width half --name keep --ext keep", "ABC123.mp3"},
      {"（Ｌｉｖｅ）　晴天.ＭＰ３", "--rule case --width half --name keep --ext lower", "(Live) 晴天.mp3"},
      {"Live 1.mp3", "--rule case --width full --name keep --ext keep", "Ｌｉｖｅ　１.ｍｐ３"},
      {"ＡＢＣ.mp3", "--rule case --width keep --name lower", "ＡＢＣ.MP3"},
  });
}

// Each bad argument must exit with 2 and print its option's name. The cases are: an unknown value,
// an option that belongs to another rule, a value given to the flag --case-sensitive, and
// --case-sensitive with no --rule at all.
TEST(TextRulesCli, UsageErrorsNameTheBadOption) {
  TempFolder folder;
  folder.Write("a.txt", "");
  const std::string path = " " + Quote(folder.path() + "a.txt");
  struct Case {
    std::string args, named;
  } cases[] = {
      {"preview --rule case --name sideways" + path, "--name"},
      {"preview --rule replace --find a --scope both" + path, "--scope"},
      {"preview --rule replace --case-sensitive=yes" + path, "--case-sensitive"},
      {"preview --rule insert --find a" + path, "--find"},
      {"preview --rule case --name-end" + path, "--name-end"},
      {"preview --rule case --width narrow" + path, "--width"},
      {"preview --rule replace --width half" + path, "--width"},
      {"preview --case-sensitive" + path, "--case-sensitive"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    Ran ran = RunCli(c.args);
    EXPECT_EQ(ran.exitCode, 2);
    EXPECT_NE(ran.out.find(c.named), std::string::npos) << ran.out;
  }
}

TEST(TextRulesCli, HelpListsTheRulesAndTheirOptions) {
  Ran ran = RunCli("--help");
  for (const char* word :
       {"--rule replace", "--case-sensitive", "--rule insert", "--name-end", "--ext-pos", "--rule case", "first-lower"})
    EXPECT_NE(ran.out.find(word), std::string::npos) << word;
}

}  // namespace
}  // namespace velkaro
