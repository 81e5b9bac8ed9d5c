// "开始命名" and "撤消" in the window: row marks and icons, progress squares,
// summary boxes, the undo question and the toolbar states; trouble rows.
#include <QAction>
#include <QColor>
#include <QRadioButton>
#include <QTabWidget>
#include <filesystem>

#include "app/main_status_bar.h"
#include "app/main_toolbar.h"
#include "core/rename_commands.h"
#include "core/undo_journal.h"
#include "window_fixture.h"

namespace velkaro::test {
namespace {

// Adds a temporary folder and short helpers for toolbar button states, model cell data by role,
// and the progress part of the status bar to the window fixture.
class RenameRunWindowTest : public WindowTest {
 protected:
  // Lists a fresh folder holding the files (each holds its own name).
  void ChooseFolderWith(const std::vector<std::string>& names, const std::vector<std::string>& outsiders = {}) {
    // Files are written before the folder is chosen, so listing picks them up.
    for (const auto& n : names) dir.Write(n, n);
    // Automatic preview makes each edit in a rule box refresh the new-name column at once, so
    // tests can read it straight after setText.
    AutoPreview(true);
    // The scripted folder dialog hands this path to the next ChooseFolder command.
    dialogs.folders.push_back(dir.path());
    w().OnToolbarButton(MainToolbar::ChooseFolder);
    // Outsiders are written only after listing, so they sit on disk but not in the list and can
    // hold a name a row wants.
    for (const auto& n : outsiders) dir.Write(n, n);
  }
  bool Enabled(int button) { return w().toolbar()->button(button)->isEnabled(); }
  QVariant Data(int row, int column, int role) { return w().model()->index(row, column).data(role); }
  // Part 1 of the status bar shows the progress squares (U+25A0); part 2 shows the automatic
  // preview state.
  QString Progress() { return w().statusBarParts()->text(1); }

  TempFolder dir;
};

TEST_F(RenameRunWindowTest, RenameThenUndoAsAUserDoes) {
  ChooseFolderWith({"a.jpg", "b.jpg", "c.jpg"});
  Box("文件名前缀编辑框")->setText("x");
  EXPECT_FALSE(Enabled(MainToolbar::Undo));

  w().OnRenameCommand();
  // A finished run fills all 20 squares.
  EXPECT_EQ(Progress(), QString(20, QChar(0x25A0)));  // shown until the box is closed
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, Gb("文件更名完毕！"));
  EXPECT_EQ(dialogs.messages[0].title, "Velkaro");
  EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Information);
  for (int r = 0; r < 3; ++r) {
    // Prefix x with the default start 0 and increment 1 gives x0.jpg, x1.jpg and x2.jpg in list
    // order.
    EXPECT_EQ(Cell(r, 0), QString("x%1.jpg").arg(r));
    EXPECT_EQ(Cell(r, 3), "更名成功");
    EXPECT_FALSE(Data(r, 3, Qt::DecorationRole).value<QIcon>().isNull());
  }
  EXPECT_TRUE(dir.Exists("x0.jpg") && dir.Exists("x2.jpg") && !dir.Exists("a.jpg"));
  EXPECT_TRUE(Enabled(MainToolbar::Undo));
  EXPECT_TRUE(Enabled(MainToolbar::Preview));
  EXPECT_TRUE(Enabled(MainToolbar::Rename));

  // Declining changes nothing and shows nothing more.
  dialogs.messages.clear();
  // The queued No answers only the confirmation question.
  dialogs.answers = {MessageAnswer::No};
  w().OnToolbarButton(MainToolbar::Undo);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, Gb("是否真的撤消上一次操作？"));
  EXPECT_EQ(dialogs.messages[0].title, Gb("询问："));
  EXPECT_EQ(dialogs.messages[0].buttons, MessageButtons::YesNo);
  EXPECT_EQ(Cell(0, 3), "更名成功");
  EXPECT_TRUE(dir.Exists("x0.jpg"));
  EXPECT_TRUE(Enabled(MainToolbar::Undo));

  dialogs.messages.clear();
  // With no scripted answer left, two messages follow: the question, then the undo summary.
  w().OnToolbarButton(MainToolbar::Undo);  // answered Yes
  ASSERT_EQ(dialogs.messages.size(), 2u);
  EXPECT_EQ(dialogs.messages[1].text, Gb("上一次的操作已经成功撤消！"));
  for (int r = 0; r < 3; ++r) {
    EXPECT_EQ(Cell(r, 3), "撤消成功");
    EXPECT_FALSE(Data(r, 3, Qt::DecorationRole).value<QIcon>().isNull());
  }
  EXPECT_EQ(Cell(0, 0), "a.jpg");
  EXPECT_TRUE(dir.Exists("a.jpg") && dir.Exists("b.jpg") && dir.Exists("c.jpg"));
  // Each file holds its own name as content, so this shows the original file came back and not a
  // new empty one.
  EXPECT_EQ(dir.Read("a.jpg"), "a.jpg");
  EXPECT_FALSE(Enabled(MainToolbar::Undo));
  EXPECT_EQ(Progress(), "");
}

TEST_F(RenameRunWindowTest, ABusyJournalRefusesTheRunAndTheUndoAndChangesNothing) {
  ChooseFolderWith({"a.jpg"});
  Box("文件名前缀编辑框")->setText("x");
  {
    // The test holds the journal lock itself, at the same path the window uses under the settings
    // folder.
    JournalLock other(settings.path() + "rename-journal.txt");  // velkaro-cli running on the same journal
    ASSERT_TRUE(other.held());
    w().OnRenameCommand();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, JournalBusyText());
    EXPECT_TRUE(dir.Exists("a.jpg"));
    EXPECT_FALSE(Enabled(MainToolbar::Undo));
    EXPECT_TRUE(Enabled(MainToolbar::Preview));
  }
  // Leaving the scope released the lock, so the same run now goes ahead.
  w().OnRenameCommand();
  ASSERT_TRUE(dir.Exists("x0.jpg"));
  ASSERT_TRUE(Enabled(MainToolbar::Undo));

  // This lock is held until the end of the test, so the undo below meets a busy journal.
  JournalLock other(settings.path() + "rename-journal.txt");
  ASSERT_TRUE(other.held());
  dialogs.messages.clear();
  w().OnToolbarButton(MainToolbar::Undo);  // answered Yes
  ASSERT_EQ(dialogs.messages.size(), 2u);
  EXPECT_EQ(dialogs.messages[1].text, JournalBusyText());
  EXPECT_TRUE(dir.Exists("x0.jpg"));
  EXPECT_EQ(Cell(0, 3), "更名成功");
  EXPECT_TRUE(Enabled(MainToolbar::Undo));
}

TEST_F(RenameRunWindowTest, FailedRowsShowTheNameTheyCouldNotTakeAndTheTotals) {
  // With prefix p, start 0 and step 1, a, b and c want p0, p1 and p2; the unlisted p1.txt blocks
  // only b.txt.
  ChooseFolderWith({"a.txt", "b.txt", "c.txt"}, {"p1.txt"});
  Box("文件名前缀编辑框")->setText("p");
  w().OnToolbarButton(MainToolbar::Rename);
  EXPECT_EQ(Progress(), "");  // emptied once the box was closed
  EXPECT_EQ(Cell(0, 3), "更名成功");
  EXPECT_EQ(Cell(1, 3), "更名失败");
  EXPECT_EQ(Cell(1, 0), "b.txt");
  EXPECT_EQ(Cell(1, 1), "p1.txt");
  // The unlisted file keeps its content, so the failed row did not overwrite it.
  EXPECT_EQ(dir.Read("p1.txt"), "p1.txt");
  ASSERT_EQ(dialogs.messages.size(), 1u);
  // The summary is GB-encoded and uses CRLF line ends; a mixed result takes the exclamation icon
  // instead of the information icon.
  EXPECT_EQ(dialogs.messages[0].text, Gb("文件总数：3 个文件\r\n\r\n2 个文件更名成功！\r\n1 个文件更名失败！"));
  EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Exclamation);

  // The row that failed to rename is counted as an undo failure in the totals.
  w().OnToolbarButton(MainToolbar::Undo);
  EXPECT_EQ(Cell(1, 3), "撤消失败");
  EXPECT_EQ(dialogs.messages.back().text, Gb("文件总数：3 个文件\r\n\r\n2 个文件撤消成功！\r\n1 个文件撤消失败！"));
}

TEST_F(RenameRunWindowTest, UndoFollowsFilesAfterTheListChanged) {
  ChooseFolderWith({"a.txt", "b.txt"});
  Box("文件名前缀编辑框")->setText("n");
  w().OnToolbarButton(MainToolbar::Rename);
  // Row 0 leaves the list after the run; undo still restores both files, so it works from what was
  // renamed and not from the rows still listed.
  w().app().DeleteRows({0});
  w().OnToolbarButton(MainToolbar::Undo);
  EXPECT_TRUE(dir.Exists("a.txt") && dir.Exists("b.txt"));
  ASSERT_EQ(w().app().list().count(), 1);
  EXPECT_EQ(Cell(0, 0), "b.txt");
}

TEST_F(RenameRunWindowTest, TroubleRowsStandOutWithTheReason) {
  ChooseFolderWith({"a.txt", "b.txt", "c.txt"}, {"taken0.txt"});
  Box("增量编辑框")->setText("0");  // every row asks for one name
  Box("文件名前缀编辑框")->setText("t");
  EXPECT_FALSE(Data(0, 1, Qt::ToolTipRole).isValid());
  // All three rows want t0.txt: row 0 keeps it untroubled, while later rows get the duplicate
  // tooltip and a background colour.
  EXPECT_EQ(Data(1, 1, Qt::ToolTipRole).toString(), ToQString(NameTroubleText(NameTrouble::DuplicateName)));
  EXPECT_TRUE(Data(1, 0, Qt::BackgroundRole).value<QColor>().isValid());
  // Now every row wants taken0.txt, which the unlisted file holds, so row 0 reports that the
  // target exists.
  Box("文件名前缀编辑框")->setText("taken");
  EXPECT_EQ(Data(0, 1, Qt::ToolTipRole).toString(), ToQString(NameTroubleText(NameTrouble::TargetExists)));
  Box("增量编辑框")->setText("1");
  Box("文件名前缀编辑框")->setText("fine");
  // Step 1 and a fresh prefix give distinct free names, and each mark is removed again.
  for (int r = 0; r < 3; ++r) EXPECT_FALSE(Data(r, 1, Qt::BackgroundRole).isValid()) << r;
}

// A name held by a listed file that keeps it is a file on disk, not an
// earlier row: the row says so, in the preview and after the run.
TEST_F(RenameRunWindowTest, ANameHeldByAFileThatStaysIsTheFileOnDisk) {
  const QString exists = ToQString(NameTroubleText(NameTrouble::TargetExists));
  ChooseFolderWith({"a.txt", "b.txt"});
  w().tabs()->setCurrentIndex(MainWindow::ReplaceTab);
  Box("查找内容编辑框")->setText("a");
  Box("替换为编辑框")->setText("b");
  ASSERT_EQ(Cell(0, 1), "b.txt");
  // a.txt would become b.txt, which the listed b.txt keeps because it has no a to replace, so the
  // trouble is TargetExists and not a duplicate.
  EXPECT_EQ(Data(0, 1, Qt::ToolTipRole).toString(), exists);
  w().OnToolbarButton(MainToolbar::Rename);
  EXPECT_EQ(Cell(0, 3), "更名失败");
  EXPECT_EQ(Data(0, 1, Qt::ToolTipRole).toString(), exists);
  // The run leaves a.txt untouched and its content unchanged.
  EXPECT_EQ(dir.Read("a.txt"), "a.txt");
}

TEST_F(RenameRunWindowTest, UnderTheCaseRuleTheOtherCaseOfANameIsAFileOnDisk) {
  const QString exists = ToQString(NameTroubleText(NameTrouble::TargetExists));
  ChooseFolderWith({"a.txt", "A.TXT"});
  w().tabs()->setCurrentIndex(MainWindow::CaseTab);
  const int upper = Cell(0, 0) == "a.txt" ? 0 : 1;  // the row that moves to A.TXT
  Find<QRadioButton>("扩展名全部大写单选框")->click();
  // Both parts upper-case: the row for a.txt wants A.TXT, which the other listed file keeps, so it
  // is reported as a file on disk.
  Find<QRadioButton>("文件名全部大写单选框")->click();
  ASSERT_EQ(Cell(upper, 1), "A.TXT");
  EXPECT_EQ(Data(upper, 1, Qt::ToolTipRole).toString(), exists);
  Find<QRadioButton>("扩展名全部小写单选框")->click();
  Find<QRadioButton>("文件名全部小写单选框")->click();
  // Lower case turns it round: now the A.TXT row wants a.txt, and the row that keeps its name has
  // no mark.
  EXPECT_EQ(Data(1 - upper, 1, Qt::ToolTipRole).toString(), exists);
  EXPECT_FALSE(Data(upper, 1, Qt::ToolTipRole).isValid());
}

}  // namespace
}  // namespace velkaro::test
