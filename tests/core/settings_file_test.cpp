/*
 * Checks how application settings are loaded from and saved to a config.ini in a temporary folder:
 * the defaults when the file is absent, the exact text and key order a save writes, how each value
 * is parsed back, and that sections and keys it does not own survive a save. Each test builds the
 * path with ConfigPath and reads through LoadSettingsFile, whose result carries both the settings
 * and the window place. Writes go through SaveSettingsFile, whose third argument is a window place
 * or std::nullopt. The last tests show that anything at that path other than a settings file is
 * neither read nor replaced.
 */
#include "core/settings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "platform/codepage.h"
#include "support/temp_folder.h"

namespace velkaro {
namespace {

using test::TempFolder;

// A missing file is not an error: loading yields the defaults and creates nothing, as the last
// check shows.
TEST(Settings, DefaultsWithoutAFile) {
  TempFolder dir;
  AppSettings s = LoadSettingsFile(ConfigPath(dir.path())).settings;
  EXPECT_EQ(s, AppSettings::Defaults());
  EXPECT_EQ(s.previewCount, 10);
  EXPECT_EQ(s.textColour, 8388608u);
  EXPECT_EQ(s.backgroundColour, 8429696u);
  EXPECT_EQ(s.fontName, Gb("宋体"));
  EXPECT_FALSE(dir.Exists("config.ini"));
}

// The expected text is the whole file, so a save must keep both the order of the four sections and
// the order of the nine keys within them. Gb gives the GB18030 form of the UTF-8 literal that is
// compared with the file's bytes.
TEST(Settings, SaveWritesNineKeysInOrderInGb18030) {
  TempFolder dir;
  ASSERT_TRUE(SaveSettingsFile(ConfigPath(dir.path()), AppSettings::Defaults(), std::nullopt));
  EXPECT_EQ(dir.Read("config.ini"),
            Gb("[预览选项]\n自动预览=关\n全部预览=关\n预览数量=10\n[颜色]\n背景颜色=8429696\n字体颜色=8388608\n"
               "[字体]\n字体名称=宋体\n字体大小=10\n字体样式=常规\n[MP3标签]\n标签文字编码=自动\n"));
}

TEST(Settings, TagTextCodePageRoundTripsByItsLabel) {
  TempFolder dir;
  for (CodePage page : AllCodePages()) {
    AppSettings s = AppSettings::Defaults();
    s.tagTextCodePage = page;
    ASSERT_TRUE(SaveSettingsFile(ConfigPath(dir.path()), s, std::nullopt));
    // The page is stored as its label text, not a number. Each pass saves to the same file, so
    // every page is checked on a fresh write.
    EXPECT_NE(dir.Read("config.ini").find(Gb("标签文字编码=") + CodePageLabel(page) + "\n"), std::string::npos);
    EXPECT_EQ(LoadSettingsFile(ConfigPath(dir.path())).settings.tagTextCodePage, page);
  }
  // A name the program does not know reads automatically.
  dir.Write("config.ini", Gb("[MP3标签]\n标签文字编码=koi8-r\n"));
  EXPECT_EQ(LoadSettingsFile(ConfigPath(dir.path())).settings.tagTextCodePage, CodePage::Auto);
}

TEST(Settings, ValuesReadAsTheBoxesRead) {
  TempFolder dir;
  auto load = [&](const char* utf8) {
    dir.Write("config.ini", Gb(utf8));
    return LoadSettingsFile(ConfigPath(dir.path())).settings;
  };
  // Only the exact 开 label turns a box on; 1 and on both read as off.
  EXPECT_EQ(load("[预览选项]\n自动预览=开\n").automaticPreview, 1);
  EXPECT_EQ(load("[预览选项]\n自动预览=1\n").automaticPreview, 0);
  EXPECT_EQ(load("[预览选项]\n自动预览=on\n").automaticPreview, 0);
  // A number is read up to its first non-digit, so 12.9 gives 12 and abc gives 0. A sign is kept
  // with no range check, and a value past int32 stops at INT32_MAX.
  EXPECT_EQ(load("[预览选项]\n预览数量=12.9\n").previewCount, 12);
  EXPECT_EQ(load("[预览选项]\n预览数量=abc\n").previewCount, 0);
  EXPECT_EQ(load("[预览选项]\n预览数量=-5\n").previewCount, -5);
  EXPECT_EQ(load("[预览选项]\n预览数量=99999999999999\n").previewCount, INT32_MAX);
  // 粗斜体 sets both bold and italic. An unknown style clears both, and an empty font name stays
  // empty instead of falling back to the default.
  AppSettings bi = load("[字体]\n字体样式=粗斜体\n");
  EXPECT_EQ(bi.bold, 1);
  EXPECT_EQ(bi.italic, 1);
  AppSettings junk = load("[字体]\n字体样式=heavy\n字体名称=\n");
  EXPECT_EQ(junk.bold, 0);
  EXPECT_EQ(junk.italic, 0);
  EXPECT_EQ(junk.fontName, "");
  // Restoring just the one changed field makes the result equal the defaults again, so a single
  // key touches a single field.
  AppSettings red = load("[颜色]\n背景颜色=255\n");
  EXPECT_EQ(red.backgroundColour, 255u);
  AppSettings rest = red;
  rest.backgroundColour = AppSettings::Defaults().backgroundColour;
  EXPECT_EQ(rest, AppSettings::Defaults());
}

TEST(Settings, StyleRoundTripsAndHandWrittenKeysSurvive) {
  TempFolder dir;
  // A section the program does not know and an extra key inside a known section are both written
  // by hand, to see that a save keeps them.
  dir.Write("config.ini", Gb("[我的]\n备注=保留\n[字体]\n字体样式=粗斜体\n其它=1\n"));
  AppSettings s = LoadSettingsFile(ConfigPath(dir.path())).settings;
  ASSERT_TRUE(SaveSettingsFile(ConfigPath(dir.path()), s, std::nullopt));
  std::string text = dir.Read("config.ini");
  EXPECT_NE(text.find(Gb("[我的]\n备注=保留\n")), std::string::npos);
  EXPECT_NE(text.find(Gb("字体样式=粗斜体\n")), std::string::npos);
  EXPECT_NE(text.find(Gb("其它=1\n")), std::string::npos);
  // Reloading the saved file gives the same settings, so the keys a save writes do not disturb the
  // kept ones.
  EXPECT_EQ(LoadSettingsFile(ConfigPath(dir.path())).settings, s);
}

TEST(WindowPlace, RoundTripsBesideTheSettingsAndKeepsOtherKeys) {
  TempFolder dir;
  const std::string path = ConfigPath(dir.path());
  EXPECT_FALSE(LoadSettingsFile(path).place.known);  // no file
  dir.Write("config.ini", Gb("[窗口]\n主题=暗\n宽=0\n高=400\n"));
  EXPECT_FALSE(LoadSettingsFile(path).place.known);  // no usable size
  ASSERT_TRUE(SaveSettingsFile(path, AppSettings::Defaults(), std::nullopt));
  // A negative position and five column widths are used; the last check shows the widths stored as
  // one comma-separated 列宽 value.
  const WindowPlace place{true, -20, 35, 900, 640, {180, 220, 260, 90, 110}};
  ASSERT_TRUE(SaveSettingsFile(path, LoadSettingsFile(path).settings, place));
  EXPECT_EQ(LoadSettingsFile(path).place, place);
  // Saving a place leaves the settings as they were.
  EXPECT_EQ(LoadSettingsFile(path).settings, AppSettings::Defaults());
  const std::string text = dir.Read("config.ini");
  EXPECT_NE(text.find(Gb("主题=暗")), std::string::npos);  // an unknown key is kept
  EXPECT_NE(text.find(Gb("列宽=180,220,260,90,110")), std::string::npos);
}

// What a config.ini path may hold besides our own file: each is left as it
// is by a save, and reads as no file (a pipe, which would never answer, too).
TEST(Settings, APathHoldingSomethingElseIsNeitherReadNorWrittenOver) {
  // Each case has a label for SCOPED_TRACE and a maker that puts something at the config path
  // inside the given folder.
  struct Case {
    const char* what;
    std::function<void(TempFolder&, const std::string&)> make;
  };
  // Binary content beginning with ID3, 16010 bytes in all, which a settings reader must not take
  // for its own.
  const std::string song = std::string("ID3\x03\0\0\0\0\0\0", 10) + std::string(16000, '\xff');
  const Case cases[] = {
      {"a folder", [](TempFolder&, const std::string& p) { mkdir(p.c_str(), 0755); }},
      {"a link to a settings file",
       [](TempFolder& d, const std::string& p) {
         // The target holds a valid setting, so a load that followed the link would not return the
         // defaults checked below.
         d.Write("real.ini", Gb("[预览选项]\n预览数量=20\n"));
         ASSERT_EQ(symlink((d / "real.ini").c_str(), p.c_str()), 0);
       }},
      {"a link to a device", [](TempFolder&, const std::string& p) { ASSERT_EQ(symlink("/dev/null", p.c_str()), 0); }},
      {"a pipe", [](TempFolder&, const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }},
      {"a song", [&](TempFolder& d, const std::string&) { d.Write("config.ini", song); }},
      {"a text", [](TempFolder& d, const std::string&) { d.Write("config.ini", "shopping list\nmilk\n"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    const std::string path = ConfigPath(dir.path());
    c.make(dir, path);
    struct stat before;
    // lstat describes the link itself, not its target, so the inode and mode compared afterwards
    // belong to whatever sits at the path.
    ASSERT_EQ(lstat(path.c_str(), &before), 0);
    // Only a regular file is read for its content. Reading a pipe would wait for a writer, so
    // folders, links and pipes are compared by inode and mode alone.
    const std::string content = S_ISREG(before.st_mode) ? dir.Read("config.ini") : "";
    EXPECT_EQ(LoadSettingsFile(path).settings, AppSettings::Defaults());
    // The save must report failure rather than replace what is there.
    EXPECT_FALSE(SaveSettingsFile(path, AppSettings::Defaults(), std::nullopt));
    struct stat after;
    ASSERT_EQ(lstat(path.c_str(), &after), 0);
    // An unchanged inode shows the entry was not swapped for a new file.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
    if (S_ISREG(before.st_mode)) {
      EXPECT_EQ(dir.Read("config.ini"), content);
    }
  }
  // A file of ours, however written by hand, and an empty one are written.
  TempFolder dir;
  // Comment lines, CRLF endings, blank lines, spaces around the key and the equals sign, and an
  // empty unknown section still mark the file as a settings file.
  dir.Write("config.ini", Gb("; mine\r\n\r\n[预览选项]\r\n  预览数量 = 20\r\n[其他]\r\n"));
  EXPECT_EQ(LoadSettingsFile(ConfigPath(dir.path())).settings.previewCount, 20);
  EXPECT_TRUE(SaveSettingsFile(ConfigPath(dir.path()), AppSettings::Defaults(), std::nullopt));
  // An empty file is accepted as well.
  dir.Write("config.ini", "");
  EXPECT_TRUE(SaveSettingsFile(ConfigPath(dir.path()), AppSettings::Defaults(), std::nullopt));
}

// When the folder already ends in a slash, ConfigPath adds none of its own.
TEST(Settings, ConfigPathHasOneSlash) {
  EXPECT_EQ(ConfigPath("/"), "/config.ini");
  EXPECT_EQ(ConfigPath("/opt/velkaro/"), "/opt/velkaro/config.ini");
}

}  // namespace
}  // namespace velkaro
