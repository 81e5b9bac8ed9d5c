// At a large desktop font (12 and 14 points) every text of the windows fits
// its widget, and no control lies over another: the window grows instead of
// squeezing its controls.
#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>
#include <algorithm>
#include <vector>

#include "app/about_window.h"
#include "app/main_status_bar.h"
#include "app/settings_window.h"
#include "collect/window/filter_window.h"
#include "tags/window/tag_window.h"
#include "window_fixture.h"

namespace velkaro::test {
namespace {

// First the whole "(&X)" group goes, then every remaining '&', so "选择目录（含子目录）(&S)..." is measured
// without the "(&S)".
QString Plain(QString text) {
  text.remove(QRegularExpression("\\(&.\\)"));  // "(&S)" draws as "(S)" or not at all
  return text.remove('&');
}

// Every visible text of root fits its widget.
void ExpectTextsFit(QWidget* root) {
  // Hidden or empty labels have nothing to draw, and word-wrapped labels break over lines, so one
  // line's width does not apply to them.
  for (QLabel* label : root->findChildren<QLabel*>()) {
    if (!label->isVisibleTo(root) || label->text().isEmpty() || label->wordWrap()) continue;
    QString text = label->text();
    // Rich text is measured as the plain text a QTextDocument makes of it, so markup tags add no
    // width.
    if (Qt::mightBeRichText(text)) {
      QTextDocument doc;
      doc.setHtml(text);
      text = doc.toPlainText();
    }
    // contentsRect leaves out the frame and margins, so the text must fit the area it is actually
    // drawn in.
    EXPECT_GE(label->contentsRect().width(), label->fontMetrics().horizontalAdvance(Plain(text)))
        << root->objectName().toStdString() << ": " << text.toStdString();
  }
  for (QAbstractButton* button : root->findChildren<QAbstractButton*>()) {
    // Tool buttons are left out of this check.
    if (!button->isVisibleTo(root) || button->text().isEmpty() || qobject_cast<QToolButton*>(button)) continue;
    // Radio buttons and check boxes: the mark, the gap and the whole text.
    const int needs = qobject_cast<QPushButton*>(button)
                          ? button->fontMetrics().horizontalAdvance(Plain(button->text())) + 6
                          : button->sizeHint().width();
    // A push button needs its text plus 6 pixels for the frame; other buttons use sizeHint, which
    // includes the indicator and its gap.
    EXPECT_GE(button->width(), needs) << root->objectName().toStdString() << ": " << button->text().toStdString();
  }
  for (QGroupBox* group : root->findChildren<QGroupBox*>()) {
    if (!group->isVisibleTo(root) || group->title().isEmpty()) continue;
    // A group box title needs 8 pixels beyond its text for the frame it is drawn into.
    EXPECT_GE(group->width(), group->fontMetrics().horizontalAdvance(group->title()) + 8)
        << group->title().toStdString();
  }
  for (QTabBar* bar : root->findChildren<QTabBar*>())
    for (int i = 0; i < bar->count(); ++i)
      EXPECT_GE(bar->tabRect(i).width(), bar->fontMetrics().horizontalAdvance(bar->tabText(i)))
          << bar->tabText(i).toStdString();
}

// No two controls laid out side by side in one parent overlap (a squeezed
// row draws one over the next).
void ExpectNoOverlap(QWidget* parent) {
  // Only direct children that are shown and are not windows of their own are compared; j starts at
  // i + 1, so each pair is checked once.
  std::vector<QWidget*> shown;
  for (QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (child->isVisibleTo(parent) && !child->isWindow()) shown.push_back(child);
  for (size_t i = 0; i < shown.size(); ++i)
    for (size_t j = i + 1; j < shown.size(); ++j)
      EXPECT_FALSE(shown[i]->geometry().intersects(shown[j]->geometry()))
          << shown[i]->objectName().toStdString() << " / " << shown[j]->objectName().toStdString() << " ("
          << shown[i]->metaObject()->className() << " / " << shown[j]->metaObject()->className() << ")";
}

class TextFitsTest : public WindowTest, public ::testing::WithParamInterface<int> {
 protected:
  // This runs at the start of SetUp, before the main window exists, so the window and every widget
  // in it are built at the enlarged font; the desktop font is kept in before_.
  void WriteConfig() override {
    before_ = QApplication::font();
    QFont large = before_;
    large.setPointSize(GetParam());
    QApplication::setFont(large);
  }
  // The window is destroyed first, then the application font is restored, so later tests start at
  // the desktop size.
  void TearDown() override {
    window.reset();
    QApplication::setFont(before_);
  }
  template <class W>
  void Check(W& shown) {
    shown.show();
    // Processing events lets the layouts give the widgets their geometry before anything is
    // measured.
    QApplication::processEvents();
    SCOPED_TRACE(shown.metaObject()->className());
    ExpectTextsFit(&shown);
  }

  QFont before_;
};

TEST_P(TextFitsTest, EveryPageOfTheMainWindowAtItsLeastSize) {
  // At the least size the layout allows, the controls have the tightest room they can get.
  w().resize(w().minimumSize());
  w().show();
  QApplication::processEvents();
  QTabWidget* tabs = w().tabs();
  for (int page = 0; page < tabs->count(); ++page) {
    SCOPED_TRACE(tabs->tabText(page).toStdString());
    tabs->setCurrentIndex(page);
    QApplication::processEvents();
    ExpectTextsFit(&w());
    QWidget* shown = tabs->currentWidget();
    ExpectNoOverlap(shown);
    for (QGroupBox* group : shown->findChildren<QGroupBox*>()) ExpectNoOverlap(group);
  }
  // Both texts of the automatic preview part, and a large count.
  for (int on : {0, 1}) {
    AutoPreview(on == 1);
    w().UpdateStatusBar();
    ExpectTextsFit(w().statusBar());
  }
  // A seven-digit count is the widest text this test puts in the first status bar part.
  w().statusBarParts()->setText(0, QString::fromUtf8("1000000个文件"));
  ExpectTextsFit(w().statusBar());
}

TEST_P(TextFitsTest, TheOtherWindows) {
  AppSettings record = AppSettings::Defaults();
  SettingsWindow settingsWindow(record, dialogs, [] {});
  Check(settingsWindow);
  FilterWindow filter([](const FilterSettings&) { return FilterResult{}; }, dialogs);
  Check(filter);
  AboutWindow about([](const QUrl&) { return true; }, nullptr, QUrl("https://example.org/velkaro"));
  Check(about);
  // The tag window is opened on 400 zero bytes, and Load must succeed before its fields are
  // measured.
  const std::string song = photos.Write("song.mp3", std::string(400, '\0'));
  TagWindow tags(DiskPath(song), Gb18030("song.mp3"), dialogs);
  ASSERT_TRUE(tags.Load());
  Check(tags);
}

// Every test runs once at 12 points and once at 14 points.
INSTANTIATE_TEST_SUITE_P(DesktopFonts, TextFitsTest, ::testing::Values(12, 14));

}  // namespace
}  // namespace velkaro::test
