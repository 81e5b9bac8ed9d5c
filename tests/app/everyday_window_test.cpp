// The window as used every day: keys for every command, Tab that leaves the
// list, text that reads under a dark desktop theme, a list sorted or reordered
// by hand with the numbering following, and the window's place remembered.
#include <QAbstractSpinBox>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTest>
#include <cmath>

#include "app/main_toolbar.h"
#include "app/rule_page.h"
#include "core/rename_commands.h"
#include "collect/name_order.h"
#include "core/settings_file.h"
#include "window_fixture.h"

namespace velkaro::test {
namespace {

class EverydayWindowTest : public WindowTest {
 protected:
  // Shown and active, so that key presses reach shortcuts as they do on a desktop.
  void Show() {
    w().show();
    QApplication::setActiveWindow(&w());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w()));
  }
  void ChooseFolderWith(const std::vector<std::string>& names) {
    for (const auto& n : names) dir.Write(n, n);
    AutoPreview(true);
    dialogs.folders.push_back(dir.path());
    w().AddFolder();
  }
  QStringList Column(int column) {
    QStringList out;
    for (int r = 0; r < w().model()->rowCount(); ++r) out << Cell(r, column);
    return out;
  }
  void ClickHeader(int column) {
    QHeaderView* header = w().view()->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 10, header->height() / 2));
  }
  void SelectRows(std::initializer_list<int> rows) {
    QItemSelection selection;
    for (int r : rows) selection.select(w().model()->index(r, 0), w().model()->index(r, 4));
    w().view()->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
  }

  TempFolder dir;
};

TEST_F(EverydayWindowTest, KeysRunTheToolbarCommands) {
  Show();
  ChooseFolderWith({"a.jpg", "b.jpg"});
  Box("文件名前缀编辑框")->setText("x");
  w().view()->setFocus();

  // F5 previews every row whatever the preview count.
  w().app().settings().previewCount = 1;
  Box("文件名前缀编辑框")->setText("y");
  ASSERT_EQ(Column(1), (QStringList{"y0.jpg", ""}));
  QTest::keyClick(w().view(), Qt::Key_F5);
  EXPECT_EQ(Column(1), (QStringList{"y0.jpg", "y1.jpg"}));

  // Ctrl+R renames the files.
  QTest::keyClick(w().view(), Qt::Key_R, Qt::ControlModifier);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, Gb("文件更名完毕！"));
  EXPECT_TRUE(dir.Exists("y0.jpg") && dir.Exists("y1.jpg") && !dir.Exists("a.jpg"));
  EXPECT_TRUE(w().menus().undo->isEnabled());

  // Ctrl+Z asks whether to undo.
  dialogs.messages.clear();
  dialogs.answers = {MessageAnswer::No};
  QTest::keyClick(w().view(), Qt::Key_Z, Qt::ControlModifier);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, Gb("是否真的撤消上一次操作？"));

  // Ctrl+O chooses a folder.
  TempFolder other;
  other.Write("c.txt", "");
  dialogs.folders.push_back(other.path());
  QTest::keyClick(w().view(), Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(w().app().list().count(), 3);
}

// Ctrl+Z undoes typing in a box, as on every desktop; a run or an undo
// leaves the focus on the list, where Ctrl+Z asks to undo the run.
TEST_F(EverydayWindowTest, AfterARunCtrlZUndoesTheRunAndInABoxTheTyping) {
  Show();
  ChooseFolderWith({"a.jpg", "b.jpg"});
  QLineEdit* prefix = Box("文件名前缀编辑框");
  prefix->setFocus();
  QTest::keyClicks(prefix, "x");
  QTest::keyClick(prefix, Qt::Key_R, Qt::ControlModifier);
  ASSERT_TRUE(dir.Exists("x0.jpg"));
  EXPECT_EQ(QApplication::focusWidget(), w().view());
  dialogs.messages.clear();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
  ASSERT_EQ(dialogs.messages.size(), 2u);  // the question, then the summary
  EXPECT_EQ(dialogs.messages[0].text, UndoQuestionText());
  EXPECT_TRUE(dir.Exists("a.jpg") && !dir.Exists("x0.jpg"));
  EXPECT_EQ(QApplication::focusWidget(), w().view());

  // In the box, Ctrl+Z takes back the key typed and asks nothing.
  RenameOnce();
  prefix->setText("x");  // the box's history starts here
  prefix->setFocus();
  QTest::keyClicks(prefix, "y");
  ASSERT_EQ(prefix->text(), "xy");
  dialogs.messages.clear();
  QTest::keyClick(prefix, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(prefix->text(), "x");
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_EQ(w().menus().undo->shortcut().toString(QKeySequence::NativeText), "Ctrl+Z");
}

TEST_F(EverydayWindowTest, RunMenuFollowsTheToolbarAndEveryCommandHasItsText) {
  const MainMenus& m = w().menus();
  EXPECT_FALSE(m.preview->isEnabled());
  EXPECT_FALSE(m.rename->isEnabled());
  EXPECT_FALSE(m.undo->isEnabled());
  Fill(2);
  EXPECT_TRUE(m.preview->isEnabled());
  EXPECT_TRUE(m.rename->isEnabled());
  w().ClearList();
  EXPECT_FALSE(m.preview->isEnabled());
  for (QAction* a : w().toolbar()->actions()) {
    if (!a->isSeparator()) {
      EXPECT_EQ(a->text(), a->toolTip());  // screen readers name the buttons
    }
  }
  EXPECT_EQ(m.preview->shortcut(), QKeySequence(Qt::Key_F5));
  EXPECT_EQ(m.rename->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
  EXPECT_EQ(m.undo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
  EXPECT_EQ(m.chooseFolder->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
}

TEST_F(EverydayWindowTest, EveryEditBoxHasALabelOrAName) {
  QList<QLabel*> labels = w().findChildren<QLabel*>();
  QList<QWidget*> boxes;
  for (QWidget* box : w().tabs()->findChildren<QWidget*>()) {
    const bool edit =
        qobject_cast<QLineEdit*>(box) || qobject_cast<QComboBox*>(box) || qobject_cast<QAbstractSpinBox*>(box);
    // The edit field inside a drop-down or spin box is named by its owner.
    if (edit && !qobject_cast<QComboBox*>(box->parentWidget()) && !qobject_cast<QAbstractSpinBox*>(box->parentWidget()))
      boxes << box;
  }
  ASSERT_GE(boxes.size(), 15);
  for (QWidget* box : boxes) {
    bool labelled = !box->accessibleName().isEmpty();
    for (QLabel* label : labels) labelled = labelled || label->buddy() == box;
    EXPECT_TRUE(labelled) << box->objectName().toStdString();
  }
}

TEST_F(EverydayWindowTest, TabLeavesAFullList) {
  Show();
  Fill(43);
  w().view()->setFocus();
  w().view()->setCurrentIndex(w().model()->index(5, 0));
  QTest::keyClick(w().view(), Qt::Key_Tab);
  EXPECT_FALSE(w().view()->hasFocus());
  EXPECT_NE(QApplication::focusWidget(), nullptr);
}

TEST_F(EverydayWindowTest, HeaderSortsByNameOrFolderAndTheNumbersFollow) {
  Show();
  ChooseFolderWith({"张三.jpg", "file10.jpg", "阿明.jpg", "file2.jpg"});
  Box("文件名前缀编辑框")->setText("n");
  QHeaderView* header = w().view()->horizontalHeader();
  EXPECT_FALSE(header->isSortIndicatorShown());  // the order files were added in

  ClickHeader(0);
  EXPECT_EQ(Column(0), (QStringList{"阿明.jpg", "张三.jpg", "file2.jpg", "file10.jpg"}));
  EXPECT_EQ(Column(1), (QStringList{"n0.jpg", "n1.jpg", "n2.jpg", "n3.jpg"}));
  EXPECT_TRUE(header->isSortIndicatorShown());
  EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);

  ClickHeader(0);
  EXPECT_EQ(Column(0), (QStringList{"file10.jpg", "file2.jpg", "张三.jpg", "阿明.jpg"}));
  EXPECT_EQ(Column(1), (QStringList{"n0.jpg", "n1.jpg", "n2.jpg", "n3.jpg"}));
  EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);

  // "新文件名" does not sort.
  ClickHeader(1);
  EXPECT_EQ(Column(0), (QStringList{"file10.jpg", "file2.jpg", "张三.jpg", "阿明.jpg"}));
  EXPECT_EQ(header->sortIndicatorSection(), 0);

  // Rows of another folder: the path sorts them as a block.
  TempFolder other;
  other.Write("z.jpg", "");
  dialogs.folders.push_back(other.path());
  w().AddFolder();
  ClickHeader(2);
  const bool otherFirst = CompareDiskNames(other.path(), dir.path()) < 0;
  EXPECT_EQ(Column(0)[otherFirst ? 0 : 4], "z.jpg");
}

TEST_F(EverydayWindowTest, CtrlUpAndDownMoveTheSelectedRowsAndTheNumbersFollow) {
  Show();
  ChooseFolderWith({"a.jpg", "b.jpg", "c.jpg", "d.jpg"});
  Box("文件名前缀编辑框")->setText("n");
  w().view()->setFocus();
  SelectRows({2, 3});
  QTest::keyClick(w().view(), Qt::Key_Up, Qt::ControlModifier);
  EXPECT_EQ(Column(0), (QStringList{"a.jpg", "c.jpg", "d.jpg", "b.jpg"}));
  EXPECT_EQ(Column(1), (QStringList{"n0.jpg", "n1.jpg", "n2.jpg", "n3.jpg"}));
  EXPECT_EQ(w().SelectedRows(), (std::vector<int>{1, 2}));
  QTest::keyClick(w().view(), Qt::Key_Up, Qt::ControlModifier);
  QTest::keyClick(w().view(), Qt::Key_Up, Qt::ControlModifier);  // already at the top: stays
  EXPECT_EQ(Column(0), (QStringList{"c.jpg", "d.jpg", "a.jpg", "b.jpg"}));
  QTest::keyClick(w().view(), Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(Column(0), (QStringList{"a.jpg", "c.jpg", "d.jpg", "b.jpg"}));

  // The run renames in the order shown.
  w().OnRenameCommand();
  EXPECT_EQ(dir.Read("n0.jpg"), "a.jpg");
  EXPECT_EQ(dir.Read("n1.jpg"), "c.jpg");
  EXPECT_EQ(dir.Read("n3.jpg"), "b.jpg");
}

double Luminance(const QColor& c) {
  auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}
double Contrast(const QColor& a, const QColor& b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

class DarkThemeTest : public WindowTest {
 protected:
  void SetUp() override {
    oldStyle_ = QApplication::style()->name();
    oldPalette_ = QApplication::palette();
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(53, 53, 53));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    dark.setColor(QPalette::Base, QColor(35, 35, 35));
    dark.setColor(QPalette::AlternateBase, QColor(53, 53, 53));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    dark.setColor(QPalette::Button, QColor(53, 53, 53));
    dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    dark.setColor(QPalette::Disabled, QPalette::WindowText, QColor(127, 127, 127));
    dark.setColor(QPalette::Disabled, QPalette::Text, QColor(127, 127, 127));
    QApplication::setPalette(dark);
    WindowTest::SetUp();
  }
  void TearDown() override {
    window.reset();
    QApplication::setPalette(oldPalette_);
    QApplication::setStyle(QStyleFactory::create(oldStyle_));
  }
  QString oldStyle_;
  QPalette oldPalette_;
};

TEST_F(DarkThemeTest, EveryEnabledLabelReadsOnItsBackground) {
  w().show();
  int checked = 0;
  for (QWidget* wgt : w().findChildren<QWidget*>()) {
    const bool text = qobject_cast<QLabel*>(wgt) || qobject_cast<QCheckBox*>(wgt) || qobject_cast<QRadioButton*>(wgt) ||
                      qobject_cast<QGroupBox*>(wgt);
    // Greyed labels show a disabled state, as disabled widgets do.
    if (!text || !wgt->isEnabled() || IsGreyed(wgt)) continue;
    const QColor fg = wgt->palette().color(QPalette::Active, wgt->foregroundRole());
    const QColor bg = wgt->palette().color(QPalette::Active, QPalette::Window);
    EXPECT_GE(Contrast(fg, bg), 4.5) << wgt->objectName().toStdString() << " "
                                     << (qobject_cast<QLabel*>(wgt) ? qobject_cast<QLabel*>(wgt)->text().toStdString()
                                                                    : std::string());
    ++checked;
  }
  EXPECT_GE(checked, 30);

  // The menu bar keeps the list's background and takes a text colour that reads on it.
  const QString sheet = w().menuBar()->styleSheet();
  QRegularExpressionMatch bg = QRegularExpression("background-color: (#[0-9a-f]{6})").match(sheet);
  QRegularExpressionMatch fg = QRegularExpression("[^-]color: (#[0-9a-f]{6})").match(sheet);
  ASSERT_TRUE(bg.hasMatch() && fg.hasMatch()) << sheet.toStdString();
  EXPECT_GE(Contrast(QColor(fg.captured(1)), QColor(bg.captured(1))), 4.5);
}

class RememberedPlaceTest : public WindowTest {
 protected:
  void WriteConfig() override {
    WindowPlace place{true, 40, 30, 820, 560, {170, 210, 240, 90, 120}};
    SaveSettingsFile(ConfigPath(settings.path()), LoadSettingsFile(ConfigPath(settings.path())).settings, place);
  }
};

TEST_F(RememberedPlaceTest, SizePlaceAndColumnsComeBackAndAreSavedAtClose) {
  w().show();
  QApplication::processEvents();
  EXPECT_EQ(w().size(), QSize(820, 560));
  EXPECT_EQ(w().pos(), QPoint(40, 30));
  const int widths[] = {170, 210, 240, 90, 120};
  for (int c = 0; c < 5; ++c) EXPECT_EQ(w().view()->columnWidth(c), widths[c]) << c;
  EXPECT_EQ(w().minimumSize(), QSize(598, 378));

  w().resize(700, 500);
  w().view()->setColumnWidth(0, 123);
  w().close();
  const WindowPlace saved = LoadSettingsFile(ConfigPath(settings.path())).place;
  EXPECT_TRUE(saved.known);
  EXPECT_EQ(QSize(saved.width, saved.height), QSize(700, 500));
  ASSERT_EQ(saved.columnWidths.size(), 5u);
  EXPECT_EQ(saved.columnWidths[0], 123);
}

TEST_F(EverydayWindowTest, APlaceTooSmallStillOpensAtTheMinimum) {
  SaveSettingsFile(ConfigPath(settings.path()), LoadSettingsFile(ConfigPath(settings.path())).settings,
                   WindowPlace{true, 0, 0, 200, 100, {}});
  window = std::make_unique<MainWindow>(dialogs, settings.path());
  EXPECT_EQ(w().size(), QSize(598, 378));
}

TEST_F(EverydayWindowTest, AddFilesStartsInTheFolderLastChosen) {
  ChooseFolderWith({"a.jpg"});
  w().AddFiles();
  ASSERT_EQ(dialogs.openFilesCalls.size(), 1u);
  EXPECT_EQ(dialogs.openFilesCalls[0].startFolder, dir.path());
}

TEST_F(EverydayWindowTest, EveryFolderAndFileDialogOpensInTheFolderLastUsed) {
  // The first folder browser of all opens where the desktop puts it.
  dialogs.folders.push_back(std::nullopt);
  w().AddFolder();
  ASSERT_EQ(dialogs.folderStarts.size(), 1u);
  EXPECT_EQ(dialogs.folderStarts[0], "");

  // Files picked in a folder: the next folder browser opens there, for
  // either folder command.
  dir.Write("a.jpg", "");
  dialogs.fileLists = {{dir.path() + "a.jpg"}};
  w().AddFiles();
  dialogs.folders.push_back(std::nullopt);
  w().menus().chooseFolderTree->trigger();
  EXPECT_EQ(dialogs.folderStarts.back(), dir.path());

  // A folder chosen: the add-files dialog opens there, not in dir.txt's.
  TempFolder other;
  dialogs.folders.push_back(other.path());
  w().menus().chooseFolderTree->trigger();
  w().AddFiles();
  EXPECT_EQ(dialogs.openFilesCalls.back().startFolder, other.path());
  dialogs.folders.push_back(std::nullopt);
  w().AddFolder();
  EXPECT_EQ(dialogs.folderStarts.back(), other.path());

  // The next start of the program opens where dir.txt says.
  window = std::make_unique<MainWindow>(dialogs, settings.path());
  dialogs.folders.push_back(std::nullopt);
  w().AddFolder();
  EXPECT_EQ(dialogs.folderStarts.back(), dir.path());
}

// "宋体", the settings' default, is a Windows font: where it is missing the
// list takes the desktop's font like the rest of the window; an installed
// family is used as chosen.
TEST_F(EverydayWindowTest, TheListFontIsAnInstalledOne) {
  ASSERT_EQ(w().app().settings().fontName, Gb("宋体"));
  const QFont shown = w().view()->font();
  if (!QFontDatabase::hasFamily(QString::fromUtf8("宋体"))) {
    EXPECT_EQ(shown.family(), QApplication::font().family());
  }
  EXPECT_EQ(shown.pointSize(), w().app().settings().fontSize);

  const QStringList han = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
  if (han.isEmpty()) GTEST_SKIP() << "no Chinese font installed";
  w().app().settings().fontName = FromQString(han.front());
  w().ApplySettings();
  EXPECT_EQ(w().view()->font().family(), han.front());
}

TEST_F(EverydayWindowTest, CountPartFitsSevenDigits) {
  w().app().settings().fontSize = 20;
  w().ApplySettings();
  QLabel* count = Find<QLabel>("状态条文件个数");
  count->setText(QString::fromUtf8("1000000个文件"));
  EXPECT_GE(count->contentsRect().width(), count->fontMetrics().horizontalAdvance(count->text()));
  QFont listFont = w().view()->font();
  EXPECT_GE(count->contentsRect().width(), QFontMetrics(listFont).horizontalAdvance(count->text()));
}

}  // namespace
}  // namespace velkaro::test
