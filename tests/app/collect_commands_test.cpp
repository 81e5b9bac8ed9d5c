// The main window's ways of filling and thinning the list: the add-files
// dialog, a drop of files and folders, and the filter window.
#include <QComboBox>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

#include "app/main_menus.h"
#include "app/main_status_bar.h"
#include "app/main_toolbar.h"
#include "collect/window/filter_window.h"
#include "support/list_of.h"
#include "window_fixture.h"

namespace velkaro {
namespace {

// Helpers for the fixture: the enabled state of a toolbar button, the file count in the first part
// of the status bar, and the full disk paths of the rows in list order.
class CollectCommandsTest : public test::WindowTest {
 protected:
  bool Enabled(int button) { return w().toolbar()->button(button)->isEnabled(); }
  QString CountText() { return w().statusBarParts()->text(0); }
  std::vector<std::string> Paths() {
    std::vector<std::string> out;
    for (int r = 0; r < w().app().list().count(); ++r) out.push_back(w().app().list().DiskPath(r).bytes());
    return out;
  }
};

TEST_F(CollectCommandsTest, ToolbarAddFilesAppendsThePickAndACancelChangesNothing) {
  // Two answers are queued: the first dialog returns three paths, and the second returns none,
  // which counts as a cancel.
  dialogs.fileLists = {{"/music/b.mp3", "/music/a;1.mp3", "/music/c.mp3"}, {}};
  w().toolbar()->button(MainToolbar::AddFiles)->trigger();

  // Rows keep the order the dialog gave, unsorted, and a ';' inside a name is kept as it is.
  EXPECT_EQ(Paths(), (std::vector<std::string>{"/music/b.mp3", "/music/a;1.mp3", "/music/c.mp3"}));
  EXPECT_EQ(Cell(1, 0), "a;1.mp3");
  EXPECT_EQ(FullFolder(2), "/music/");
  EXPECT_EQ(CountText(), QString::fromUtf8("3个文件"));
  EXPECT_TRUE(Enabled(MainToolbar::Preview));
  EXPECT_TRUE(Enabled(MainToolbar::Rename));
  // The folder of the pick is remembered in dir.txt with a CRLF line end.
  EXPECT_EQ(settings.Read("dir.txt"), "/music/\r\n");
  ASSERT_EQ(dialogs.openFilesCalls.size(), 1u);
  EXPECT_EQ(dialogs.openFilesCalls[0].title, Gb("请选择文件(可多选)："));

  w().menus().addFiles->trigger();  // cancelled
  ASSERT_EQ(dialogs.openFilesCalls.size(), 2u);
  // The second dialog opens at the folder remembered from the first pick.
  EXPECT_EQ(dialogs.openFilesCalls[1].startFolder, "/music/");
  EXPECT_EQ(w().app().list().count(), 3);
  EXPECT_EQ(CountText(), QString::fromUtf8("3个文件"));
  // A cancel changes neither the list nor the remembered folder.
  EXPECT_EQ(settings.Read("dir.txt"), "/music/\r\n");
}

TEST_F(CollectCommandsTest, CancelledFirstPickLeavesAnEmptyDirTxtAndTheToolbarAsItWas) {
  w().menus().listAddFiles->trigger();
  EXPECT_EQ(dialogs.openFilesCalls.size(), 1u);
  // With no answer queued the dialog cancels, yet dir.txt is still created, empty.
  EXPECT_TRUE(settings.Exists("dir.txt"));
  EXPECT_EQ(settings.Read("dir.txt"), "");
  EXPECT_EQ(w().app().list().count(), 0);
  EXPECT_FALSE(Enabled(MainToolbar::Preview));
  EXPECT_FALSE(Enabled(MainToolbar::Rename));
}

TEST_F(CollectCommandsTest, DoubleClickOnTheListOpensAddFilesOnlyWithoutSelection) {
  dialogs.fileLists = {{"/m/a.txt"}};
  w().OnListDoubleClick();
  EXPECT_EQ(dialogs.openFilesCalls.size(), 1u);
  // Once a row is selected, a double click no longer asks for files.
  w().view()->selectRow(0);
  w().OnListDoubleClick();
  EXPECT_EQ(dialogs.openFilesCalls.size(), 1u);
}

TEST_F(CollectCommandsTest, DropAddsFilesEachInItsFolderThenTheFolderContent) {
  test::TempFolder disk;
  std::filesystem::create_directories(disk / "one");
  std::filesystem::create_directories(disk / "two");
  std::filesystem::create_directories(disk / "album/sub");
  disk.Write("one/x.txt", "");
  disk.Write("two/x.txt", "");
  disk.Write("album/2.mp3", "");
  disk.Write("album/1.mp3", "");
  disk.Write("album/sub/deep.mp3", "");

  QMimeData data;
  // The folder is dropped first, yet in the result the loose files come before its content.
  data.setUrls({QUrl::fromLocalFile(QString::fromStdString(disk / "album")),
                QUrl::fromLocalFile(QString::fromStdString(disk / "two/x.txt")),
                QUrl::fromLocalFile(QString::fromStdString(disk / "one/x.txt"))});
  // Dropped on the list: as Qt does, the drop goes to the nearest widget
  // from there up that takes drops.
  QWidget* target = w().view()->viewport();
  while (target && !target->acceptDrops()) target = target->parentWidget();
  ASSERT_NE(target, nullptr);
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  // The drag must be accepted before the drop is sent.
  ASSERT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &drop);
  EXPECT_TRUE(drop.isAccepted());

  // album/sub/deep.mp3 is absent: a dropped folder adds only its own files, sorted by name.
  EXPECT_EQ(Paths(), (std::vector<std::string>{disk / "two/x.txt", disk / "one/x.txt", disk / "album/1.mp3",
                                               disk / "album/2.mp3"}));
  // The two x.txt rows stay separate, each with its own folder.
  EXPECT_EQ(FullFolder(0).toStdString(), disk / "two/");
  EXPECT_EQ(FullFolder(1).toStdString(), disk / "one/");
  EXPECT_EQ(CountText(), QString::fromUtf8("4个文件"));
  EXPECT_TRUE(Enabled(MainToolbar::Preview));
  EXPECT_TRUE(Enabled(MainToolbar::Rename));
}

// Answers the modal filter window from inside its exec().
void WhenFilterOpens(std::function<void(FilterWindow&)> drive) {
  // Deferred to the event loop, so it runs once exec() of the modal window has started.
  QTimer::singleShot(0, [drive] {
    auto* filter = dynamic_cast<FilterWindow*>(QApplication::activeModalWidget());
    ASSERT_NE(filter, nullptr);
    drive(*filter);
    // Rejecting a window the drive left open ends exec(), so the test does not hang.
    if (filter->isVisible()) filter->reject();
  });
}

TEST_F(CollectCommandsTest, FilterFromTheListMenuThinsTheListAndUpdatesStatusBar) {
  Fill(3, ".jpg");
  Fill(2, ".txt");
  RenameOnce();
  WhenFilterOpens([](FilterWindow& f) {
    f.findChild<QComboBox*>(QString::fromUtf8("扩展名组合框"))->setEditText("txt");
    f.findChild<QPushButton*>(QString::fromUtf8("确定按钮"))->click();
    EXPECT_FALSE(f.isVisible());
  });
  w().menus().listFilter->trigger();
  // Three of the five rows remain, so the two .txt rows are gone.
  EXPECT_EQ(w().app().list().count(), 3);
  EXPECT_EQ(CountText(), QString::fromUtf8("3个文件"));
  EXPECT_TRUE(Enabled(MainToolbar::Preview));
}

TEST_F(CollectCommandsTest, FilterThatEmptiesTheListDisablesPreviewAndRenameButNotUndo) {
  Fill(3, ".txt");
  RenameOnce();
  WhenFilterOpens([](FilterWindow& f) {
    f.findChild<QComboBox*>(QString::fromUtf8("操作方式组合框"))->setCurrentIndex(1);
    // Here the extension is given with its dot, while the test above gives it without one.
    f.findChild<QComboBox*>(QString::fromUtf8("扩展名组合框"))->setEditText(".txt");
    f.findChild<QPushButton*>(QString::fromUtf8("确定按钮"))->click();
  });
  w().OpenFilter();
  EXPECT_EQ(w().app().list().count(), 0);
  // The view's model is emptied along with the list.
  EXPECT_EQ(w().model()->rowCount(), 0);
  EXPECT_EQ(CountText(), QString::fromUtf8("0个文件"));
  EXPECT_FALSE(Enabled(MainToolbar::Preview));
  EXPECT_FALSE(Enabled(MainToolbar::Rename));
  // Undo is still enabled after the earlier rename, though the list is now empty.
  EXPECT_TRUE(Enabled(MainToolbar::Undo));
}

}  // namespace
}  // namespace velkaro
