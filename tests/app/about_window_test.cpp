/*
 * Tests the about window through OpenedAbout, which gives the window an opener that only records
 * each address it receives. OpenedAbout shows the window and waits until it is exposed, so
 * simulated clicks reach real widgets. Labels are found by object name, and the tests check the
 * texts, the picture, the link, the text shown when there is no page, and closing on a click.
 */
#include "app/about_window.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace velkaro {
namespace {

// Handed to the window as its page and compared with what the opener receives.
const QUrl kPage(QStringLiteral("https://example.org/velkaro"));

struct OpenedAbout {
  std::vector<QUrl> opened;
  // Declared after opened, so the vector is constructed before the window that holds the lambda
  // pushing into it.
  AboutWindow window;
  explicit OpenedAbout(const QUrl& page = kPage)
      : window(
            [this](const QUrl& url) {
              opened.push_back(url);
              return true;
            },
            nullptr, page) {
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
  }
  QLabel* Label(const char* name) {
    QLabel* label = window.findChild<QLabel*>(QString::fromUtf8(name));
    // Streams the object name, so a missing label is named in the failure.
    EXPECT_NE(label, nullptr) << name;
    return label;
  }
};

TEST(AboutWindow, ShowsNameVersionMakerAndPicture) {
  OpenedAbout o;
  EXPECT_EQ(o.window.windowTitle(), QStringLiteral("关于Velkaro"));
  EXPECT_EQ(o.Label("软件名标签")->text(), "Velkaro");
  EXPECT_EQ(o.Label("版本标签")->text(), "V2.0");
  EXPECT_EQ(o.Label("标签1")->text(), QStringLiteral("软件名称："));
  EXPECT_EQ(o.Label("标签4")->text(), QStringLiteral("软件授权："));
  EXPECT_FALSE(o.Label("标签8")->text().isEmpty());
  QPixmap picture = o.Label("图片框1")->pixmap();
  ASSERT_FALSE(picture.isNull());
  EXPECT_EQ(picture.size(), QSize(80, 80));
  // Drawn, not blank: the middle of the picture is opaque.
  EXPECT_EQ(picture.toImage().pixelColor(40, 40).alpha(), 255);
}

TEST(AboutWindow, TheLinkOpensTheProjectPageAndLeavesTheWindowOpen) {
  OpenedAbout o;
  QLabel* link = o.Label("超级链接框1");
  EXPECT_TRUE(link->text().contains(kPage.toString()));
  // Clicked 6 pixels from the left, halfway down, where the link text begins.
  QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(6, link->height() / 2));
  ASSERT_EQ(o.opened.size(), 1u);
  EXPECT_EQ(o.opened[0], kPage);
  // Opening the link must not set off the click-to-close behaviour tested below.
  EXPECT_TRUE(o.window.isVisible());
}

// The project has no published page: the window names none rather than an
// address that leads nowhere. A build given one (VELKARO_PROJECT_PAGE) shows it.
TEST(AboutWindow, NamesNoAddressWithoutAProjectPage) {
  EXPECT_TRUE(AboutWindow::ProjectPage().isEmpty()) << AboutWindow::ProjectPage().toString().toStdString();
  // An empty QUrl is the case of no known project page.
  OpenedAbout o{QUrl()};
  EXPECT_EQ(o.window.findChild<QLabel*>(QStringLiteral("超级链接框1")), nullptr);
  for (QLabel* label : o.window.findChildren<QLabel*>()) {
    EXPECT_FALSE(label->text().contains("http")) << label->text().toStdString();
    EXPECT_NE(label->text(), QStringLiteral("网站：")) << "a field without a value";
  }
  EXPECT_EQ(o.Label("授权标签")->text(), QStringLiteral("自由软件，GNU GPL 3.0 或更高版本"));
}

TEST(AboutWindow, ALeftClickOnTheBackgroundOrALabelCloses) {
  for (const char* where : {"", "软件名标签", "图片框1"}) {
    OpenedAbout o;
    // An empty name stands for a click on the window's own background.
    QWidget* target = *where ? static_cast<QWidget*>(o.Label(where)) : static_cast<QWidget*>(&o.window);
    // The right button comes first: it must leave the window open, so only the left button closes
    // it.
    QTest::mouseClick(target, Qt::RightButton, {}, QPoint(2, 2));
    EXPECT_TRUE(o.window.isVisible()) << where;
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_FALSE(o.window.isVisible()) << where;
    // Closing by a click never reaches the opener.
    EXPECT_TRUE(o.opened.empty());
  }
}

}  // namespace
}  // namespace velkaro
