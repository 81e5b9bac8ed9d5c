// config.ini read when the window opens, applied to the list, written at close.
#include <QAction>
#include <QMenuBar>

#include "app/main_status_bar.h"
#include "core/settings_file.h"
#include "window_fixture.h"

namespace velkaro::test {
namespace {

std::string GbFile(const char* utf8) { return Gb(utf8); }

class SettingsAtStartTest : public WindowTest {
 protected:
  void WriteConfig() override {
    settings.Write("config.ini", GbFile("[颜色]\r\n背景颜色=255\r\n[我的]\r\n键=值\r\n[预览选项]\r\n自动预览=开\r\n"));
  }
};

TEST_F(SettingsAtStartTest, AppliesTheFileAndKeepsHandWrittenKeysAtClose) {
  EXPECT_EQ(w().app().settings().backgroundColour, 255u);
  EXPECT_EQ(w().view()->palette().color(QPalette::Base), QColor(255, 0, 0));
  EXPECT_EQ(w().view()->palette().color(QPalette::Text), QColor(0, 0, 128));  // default navy
  EXPECT_EQ(w().statusBarParts()->text(2), "自动预览－开");
  w().app().settings().previewCount = 42;
  w().menus().exit->trigger();  // "退出(&X)"
  const std::string saved = settings.Read("config.ini");
  EXPECT_NE(saved.find(Gb("键=值")), std::string::npos);
  AppSettings again = LoadSettingsFile(ConfigPath(settings.path())).settings;
  EXPECT_EQ(again.previewCount, 42);
  EXPECT_EQ(again.backgroundColour, 255u);
  EXPECT_EQ(again.automaticPreview, 1);
}

using FirstStartTest = WindowTest;

TEST_F(FirstStartTest, DefaultsAndAFileWrittenByTheCloseBox) {
  EXPECT_EQ(w().app().settings(), AppSettings::Defaults());
  EXPECT_EQ(w().view()->palette().color(QPalette::Base), QColor(128, 160, 128));
  EXPECT_EQ(w().view()->font().pointSize(), 10);
  EXPECT_FALSE(settings.Exists("config.ini"));
  w().show();
  w().close();
  ASSERT_TRUE(settings.Exists("config.ini"));
  const std::string saved = settings.Read("config.ini");
  const char* keys[] = {"自动预览", "全部预览", "预览数量", "背景颜色", "字体颜色", "字体名称", "字体大小", "字体样式"};
  size_t at = 0;
  for (const char* k : keys) {
    size_t found = saved.find(Gb(k), at);
    EXPECT_NE(found, std::string::npos) << k;  // all eight, in this order
    at = found == std::string::npos ? at : found;
  }
}

class GarbledConfigTest : public WindowTest {
 protected:
  void WriteConfig() override {
    std::string junk(300000, '\xff');  // no line ends, not text
    settings.Write("config.ini", junk);
  }
};

// The file is not ours: it is read as no file, left as it is at close, and
// the user is told the settings were not saved and why.
TEST_F(GarbledConfigTest, GivesTheDefaultsAndSaysAtCloseThatNothingWasSaved) {
  EXPECT_EQ(w().app().settings(), AppSettings::Defaults());
  w().show();
  w().close();
  EXPECT_EQ(settings.Read("config.ini"), std::string(300000, '\xff'));
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Exclamation);
  EXPECT_NE(dialogs.messages[0].text.find(Gb("设置没有保存")), std::string::npos);
  EXPECT_NE(dialogs.messages[0].text.find(Gb("不是本程序的设置文件")), std::string::npos);
}

}  // namespace
}  // namespace velkaro::test
