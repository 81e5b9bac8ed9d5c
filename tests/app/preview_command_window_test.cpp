// "预览" and "预览(&V)" whatever the automatic preview; no stale new name
// below a preview; the reasons of trouble rows; the undo question before the
// wait cursor.
#include <QAction>
#include <QTabWidget>
#include <QTest>

#include "app/main_menus.h"
#include "app/main_toolbar.h"
#include "tags/id3_fixtures.h"
#include "window_fixture.h"
#include "support/scripted_dialogs.h"

namespace velkaro::test {
namespace {

// Fixture with a temporary folder for files on disk and helpers that read column 1's new names and
// their tooltips.
class PreviewCommandTest : public WindowTest {
 protected:
  QStringList NewNameCells() {
    QStringList out;
    for (int r = 0; r < w().app().list().count(); ++r) out << Cell(r, 1);
    return out;
  }
  // The new-name cell's tooltip holds the reason a row cannot be renamed, and is empty otherwise.
  QString Tooltip(int row) { return w().model()->index(row, 1).data(Qt::ToolTipRole).toString(); }
  TempFolder dir;
};

// With automatic preview off, typing leaves the new names empty; both the toolbar button and the
// list menu preview all 25 rows, though previewCount is 10.
TEST_F(PreviewCommandTest, ButtonAndMenuPreviewEveryItemWithAutomaticPreviewOff) {
  AutoPreview(false);  // as a new user's settings start
  w().app().settings().previewCount = 10;
  Fill(25);
  Box("文件名前缀编辑框")->setText("x");
  EXPECT_EQ(Cell(0, 1), "");  // typing does not preview
  w().OnToolbarButton(MainToolbar::Preview);
  for (int r = 0; r < 25; ++r) EXPECT_EQ(Cell(r, 1), QString("x%1.jpg").arg(r)) << r;

  Box("文件名前缀编辑框")->setText("y");
  // A new prefix leaves the earlier preview in place until the next preview command.
  EXPECT_EQ(Cell(24, 1), "x24.jpg");
  w().menus().listPreview->trigger();
  for (int r = 0; r < 25; ++r) EXPECT_EQ(Cell(r, 1), QString("y%1.jpg").arg(r)) << r;
}

TEST_F(PreviewCommandTest, NoMp3NameStaysBelowAnotherPagesPreview) {
  AutoPreview(true);
  w().app().settings().previewCount = 1;
  auto tagged = [](const std::string& title) {
    return Tag(3, Frame23("TPE1", Utf16("A")) + Frame23("TIT2", Utf16(title)), 20) + Audio(100);
  };
  // Rows without a tag come first: the MP3 page leaves their cells empty.
  dir.Write("c.mp3", Audio(100));
  dir.Write("d.txt", "text");
  dir.Write("a.mp3", tagged("One"));
  dir.Write("b.mp3", tagged("Two"));
  w().AppendItems({test::FileAt(dir.path(), "c.mp3"), test::FileAt(dir.path(), "d.txt"),
                   test::FileAt(dir.path(), "a.mp3"), test::FileAt(dir.path(), "b.mp3")});
  w().tabs()->setCurrentIndex(MainWindow::Mp3Tab);
  QTest::keyClicks(Box("MP3命名规则编辑框"), "#1-#2");
  // The rows without a usable tag get empty names, and their tooltips give the MP3 reason for
  // each.
  ASSERT_EQ(NewNameCells(), (QStringList{"", "", "A-One.mp3", "A-Two.mp3"}));
  // The MP3 reason, not the invalid-name one.
  EXPECT_EQ(Tooltip(0), ToQString(NameTroubleText(NameTrouble::NoMp3Tag)));
  EXPECT_EQ(Tooltip(1), ToQString(NameTroubleText(NameTrouble::NotMp3)));

  w().tabs()->setCurrentIndex(MainWindow::GeneralTab);
  // Back on the general tab, with a count of one only row 0 gets a name, and the MP3 page's names
  // on the other rows are cleared, not left behind.
  EXPECT_EQ(NewNameCells(), (QStringList{"0.mp3", "", "", ""}));
}

TEST_F(PreviewCommandTest, TooLongNamesAreFlaggedWithTheirReason) {
  AutoPreview(true);
  dir.Write("a.jpg", "a");
  dir.Write("b.jpg", "b");
  w().AppendItems({test::FileAt(dir.path(), "a.jpg"), test::FileAt(dir.path(), "b.jpg")});
  // A digit count of 255 makes the name too long; 251 does not, and the reason clears.
  Box("文件名位数调节编辑框")->setText("255");
  EXPECT_EQ(Tooltip(0), ToQString(NameTroubleText(NameTrouble::TooLong)));
  Box("文件名位数调节编辑框")->setText("251");
  EXPECT_EQ(Tooltip(0), "");

  // After a run each failed row says why.
  dir.Write("taken1.jpg", "");
  Box("文件名位数调节编辑框")->setText("1");
  Box("文件名前缀编辑框")->setText("taken");
  w().OnToolbarButton(MainToolbar::Rename);
  EXPECT_EQ(Cell(1, 3), "更名失败");
  EXPECT_EQ(Tooltip(1), ToQString(NameTroubleText(NameTrouble::TargetExists)));
  EXPECT_EQ(Tooltip(0), "");
}

TEST_F(PreviewCommandTest, AByteOfNoUtf8ShowsAsItsCodePageReadsItAndIsKept) {
  AutoPreview(true);
  dir.Write("\xFF.txt", "ff");
  w().AppendItems({test::FileAt(dir.path(), "\xFF.txt")});
  w().tabs()->setCurrentIndex(MainWindow::CaseTab);
  w().OnToolbarButton(MainToolbar::Preview);
  // The byte 0xFF is not UTF-8, so the cell shows it read as Latin-1 with a marker; the rename
  // still keeps that byte, as the final read shows.
  EXPECT_EQ(Cell(0, 0), "ÿ.txt 〔Latin-1〕");
  EXPECT_EQ(Cell(0, 1), "ÿ.TXT 〔Latin-1〕");
  w().OnToolbarButton(MainToolbar::Rename);
  EXPECT_EQ(dir.Read("\xFF.TXT"), "ff");
}

// Notes whether the wait cursor was showing when each box was asked.
class CursorNotingDialogs : public ScriptedDialogs {
 public:
  std::vector<bool> waitCursorAtMessage;
  MessageAnswer Message(const std::string& text, const std::string& title, MessageIcon icon,
                        MessageButtons buttons) override {
    // Records, before answering as scripted, whether an override cursor was set when the box was
    // asked.
    waitCursorAtMessage.push_back(QApplication::overrideCursor() != nullptr);
    return ScriptedDialogs::Message(text, title, icon, buttons);
  }
};

// Builds its own window rather than using the fixture, so it can hand the window the cursor-noting
// dialogs.
TEST(UndoQuestion, IsAskedBeforeTheWaitCursorAppears) {
  TempFolder settings, dir;
  CursorNotingDialogs dialogs;
  MainWindow window(dialogs, settings.path());
  dir.Write("a.txt", "a");
  window.AppendItems({test::FileAt(dir.path(), "a.txt")});
  window.OnToolbarButton(MainToolbar::Rename);
  ASSERT_TRUE(dir.Exists("0.txt"));
  // Drops the entries from the rename, so the vector holds only the boxes asked during undo.
  dialogs.waitCursorAtMessage.clear();
  // The first undo is answered No, so it asks once and leaves the file renamed.
  dialogs.answers = {MessageAnswer::No};
  window.OnToolbarButton(MainToolbar::Undo);
  ASSERT_EQ(dialogs.waitCursorAtMessage.size(), 1u);
  EXPECT_FALSE(dialogs.waitCursorAtMessage[0]);
  // This time the undo goes ahead, as the restored a.txt shows, and its question again comes
  // before the wait cursor.
  window.OnToolbarButton(MainToolbar::Undo);
  ASSERT_EQ(dialogs.waitCursorAtMessage.size(), 3u);  // the question, then the summary
  EXPECT_FALSE(dialogs.waitCursorAtMessage[1]);
  EXPECT_TRUE(dir.Exists("a.txt"));
}

}  // namespace
}  // namespace velkaro::test
