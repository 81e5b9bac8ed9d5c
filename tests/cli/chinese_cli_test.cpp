// velkaro-cli's 简繁转换 and 拼音 rules: --rule chinese --to, --rule pinyin
// --style --separator, and the user's corrections from the settings folder.
#include <gtest/gtest.h>

#include "run_cli.h"
#include "support/temp_folder.h"

namespace velkaro {
namespace {

using namespace test;

struct Case {
  const char* name;
  const char* options;
  const char* newName;
};

// settings: the settings folder (VELKARO_SETTINGS_DIR), "" for a fresh one.
void CheckPreviews(const std::vector<Case>& cases, const std::string& settings = "") {
  // `fresh` stays empty and serves as the settings folder when none is given, so no corrections
  // file reaches those runs.
  TempFolder folder, fresh;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.options);
    // Each file exists only for its own run, so a name listed twice, like 里面.mp3, needs no care.
    folder.Write(c.name, "");
    // Standard error is dropped, so `out` holds just the preview row: old name, tab, new name.
    Ran ran = RunShell("VELKARO_SETTINGS_DIR=" + Quote(settings.empty() ? fresh.path() : settings) + " " +
                       Quote(kCli) + " preview " + c.options + " " + Quote(folder.path() + c.name) + " 2>/dev/null");
    EXPECT_EQ(ran.exitCode, 0);
    EXPECT_EQ(ran.out, std::string(c.name) + "\t" + c.newName + "\n");
    std::remove((folder.path() + c.name).c_str());
  }
}

TEST(ChineseCli, ScriptPreviews) {
  CheckPreviews({
      {"头发.mp3", "--rule chinese --to t", "頭髮.mp3"},
      {"干杯.mp3", "--rule chinese --to tw", "乾杯.mp3"},
      {"乾隆.mp3", "--rule chinese --to s", "乾隆.mp3"},
      {"里面.mp3", "--rule chinese --to tw", "裡面.mp3"},
      {"里面.mp3", "--rule chinese --to hk", "裏面.mp3"},
      {"周杰倫 - 晴天.mp3", "--rule chinese", "周杰伦 - 晴天.mp3"},  // s when not given
      {"plain.txt", "--rule chinese --to t", "plain.txt"},
  });
}

TEST(ChineseCli, CorrectionsOfTheSettingsFolderComeFirst) {
  TempFolder settings;
  settings.Write("chinese-corrections.txt", "讃 赞 s\n擡 抬\nbroken\n");
  CheckPreviews({{"讃美诗.mp3", "--rule chinese --to s", "赞美诗.mp3"}, {"擡頭.mp3", "--rule chinese --to t", "抬頭.mp3"}},
                settings.path());
  // A line that holds no pair is said, and skipped.
  settings.Write("x.mp3", "");
  // "2>&1 >/dev/null" sends standard error to the captured output and drops standard output, so
  // `out` holds only the warnings; in the other order both would be dropped.
  Ran ran = RunShell("VELKARO_SETTINGS_DIR=" + Quote(settings.path()) + " " + Quote(kCli) +
                     " preview --rule chinese " + Quote(settings.path() + "x.mp3") + " 2>&1 >/dev/null");
  EXPECT_NE(ran.out.find("chinese-corrections.txt: line 3"), std::string::npos) << ran.out;
}

// Syllables are capitalised and joined by the separator, empty unless given, within a run of
// Chinese characters but not across the spaces and dashes already there; words pick their
// readings, so 行 in 银行 is Hang, and initials take each syllable's first letter.
TEST(ChineseCli, PinyinPreviews) {
  CheckPreviews({
      {"周杰伦 - 晴天.mp3", "--rule pinyin", "ZhouJieLun - QingTian.mp3"},
      {"周杰伦 - 晴天.mp3", "--rule pinyin --style initials", "ZJL - QT.mp3"},
      {"周杰伦 - 晴天.mp3", "--rule pinyin --style full --separator ' '", "Zhou Jie Lun - Qing Tian.mp3"},
      {"银行 长城 重庆.txt", "--rule pinyin --separator _", "Yin_Hang Chang_Cheng Chong_Qing.txt"},
      {"曾志伟.mp3", "--rule pinyin --style initials --separator .", "Z.Z.W.mp3"},
      {"Live.flac", "--rule pinyin", "Live.flac"},
  });
}

TEST(ChineseCli, UsageErrorsNameTheBadOption) {
  TempFolder folder;
  folder.Write("a.txt", "");
  const std::string path = " " + Quote(folder.path() + "a.txt");
  for (const auto& [args, named] : std::vector<std::pair<std::string, std::string>>{
           {"preview --rule chinese --to jp" + path, "--to"},
           {"preview --rule pinyin --style tones" + path, "--style"},
           {"preview --rule pinyin --to s" + path, "--to"},
           {"preview --rule chinese --separator x" + path, "--separator"},
       }) {
    SCOPED_TRACE(args);
    Ran ran = RunCli(args);
    EXPECT_EQ(ran.exitCode, 2);
    EXPECT_NE(ran.out.find(named), std::string::npos) << ran.out;
  }
}

}  // namespace
}  // namespace velkaro
