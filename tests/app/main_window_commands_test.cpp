// Help, About and the settings window reached from the main window.
#include <QAction>
#include <QPushButton>
#include <QTimer>

#include "app/about_window.h"
#include "app/help.h"
#include "app/main_toolbar.h"
#include "app/settings_window.h"
#include "platform/run_directory.h"
#include "window_fixture.h"

#include <QLabel>
#include <QTest>

namespace velkaro::test {
namespace {

class MainWindowCommandsTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    w().setUrlOpener([this](const QUrl& url) {
      opened.push_back(url);
      return true;
    });
  }

  // Runs act on the modal window of type W as soon as it is open; a window
  // that is still open two seconds later is closed, so that no test hangs.
  // The timers die with the main window, at the end of the test.
  template <class W>
  void WhenOpen(std::function<void(W*)> act) {
    QTimer::singleShot(0, window.get(), [act] {
      for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* window = dynamic_cast<W*>(top); window && window->isVisible()) return act(window);
      }
      ADD_FAILURE() << "the window did not open";
    });
    QTimer::singleShot(2000, window.get(), [] {
      for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* window = dynamic_cast<W*>(top); window && window->isVisible()) window->close();
      }
    });
  }

  std::vector<QUrl> opened;
};

TEST_F(MainWindowCommandsTest, ToolbarHelpMenuContentsAndF1AllShowTheHelpPage) {
  EXPECT_EQ(w().menus().helpContents->shortcut(), QKeySequence(Qt::Key_F1));
  w().toolbar()->button(MainToolbar::Help)->trigger();
  w().menus().helpContents->trigger();
  std::string page = FindHelpPage(RunDirectory());
  if (page.empty()) {
    // No page beside the test program: said, and nothing opened.
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(dialogs.messages.size(), 2u);
  } else {
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], opened[1]);
    EXPECT_TRUE(dialogs.messages.empty());
  }
}

TEST_F(MainWindowCommandsTest, SettingsAppliedFromTheMenuReachTheList) {
  dialogs.colours = {0x0000FF};  // red, as 0x00BBGGRR
  WhenOpen<SettingsWindow>([](SettingsWindow* s) {
    s->findChild<QPushButton*>(QStringLiteral("超级列表框背景颜色选择器"))->click();
    s->findChild<QPushButton*>(QStringLiteral("确定按钮"))->click();
  });
  w().menus().settings->trigger();
  EXPECT_EQ(w().app().settings().backgroundColour, 0x0000FFu);
  EXPECT_EQ(w().view()->palette().color(QPalette::Base), QColor(255, 0, 0));
}

TEST_F(MainWindowCommandsTest, CancelledSettingsLeaveTheList) {
  AppSettings before = w().app().settings();
  dialogs.colours = {0x0000FF};
  WhenOpen<SettingsWindow>([](SettingsWindow* s) {
    s->findChild<QPushButton*>(QStringLiteral("超级列表框背景颜色选择器"))->click();
    s->findChild<QPushButton*>(QStringLiteral("取消按钮"))->click();
  });
  w().menus().settings->trigger();
  EXPECT_EQ(w().app().settings(), before);
}

TEST_F(MainWindowCommandsTest, AboutOpensFromTheMenuItsLinkOpensThePageAClickCloses) {
  bool closedByClick = false;
  WhenOpen<AboutWindow>([&closedByClick](AboutWindow* a) {
    // A link only where the build names the project's page.
    if (QLabel* link = a->findChild<QLabel*>(QStringLiteral("超级链接框1")))
      QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(6, link->height() / 2));
    QTest::mouseClick(a, Qt::LeftButton, {}, QPoint(2, 2));
    closedByClick = !a->isVisible();
  });
  w().menus().about->trigger();
  EXPECT_TRUE(closedByClick);
  if (AboutWindow::ProjectPage().isEmpty()) {
    EXPECT_TRUE(opened.empty());
  } else {
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], AboutWindow::ProjectPage());
  }
}

}  // namespace
}  // namespace velkaro::test
