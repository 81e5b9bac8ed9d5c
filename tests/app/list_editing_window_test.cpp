// The list as the user edits it: keys, context menu, status bar, toolbar states.
#include <QAction>
#include <QItemSelectionModel>
#include <QTest>

#include "app/main_status_bar.h"
#include "app/main_toolbar.h"
#include "window_fixture.h"

namespace velkaro::test {
namespace {

using ListEditingTest = WindowTest;

// Clears the selection, then adds each listed row as a whole row through the selection model, so
// the window sees the same selection a user's clicks would make.
void SelectRows(QTableView* view, std::initializer_list<int> rows) {
  view->clearSelection();
  for (int r : rows)
    view->selectionModel()->select(view->model()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// Runs the same deletion three times, once for each modifier set, so Delete must remove the
// selection whether or not Shift or Control is held.
TEST_F(ListEditingTest, DeleteKeyRemovesSelectedRowsWhateverTheModifiers) {
  for (Qt::KeyboardModifiers mods : {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier),
                                     Qt::KeyboardModifiers(Qt::ControlModifier)}) {
    // The list is rebuilt for each pass, so earlier passes leave no rows behind that would shift
    // the indices selected below.
    w().ClearList();
    std::vector<FileOnDisk> files;
    for (int i = 1; i <= 10; ++i)
      files.push_back(test::FileAt("/f" + std::to_string(i) + "/", "n" + std::to_string(i)));
    w().AppendItems(files);
    // Rows are zero-based, so rows 1, 4 and 6 are files f2, f5 and f7, and ten minus three leaves
    // seven rows.
    SelectRows(w().view(), {1, 4, 6});
    QTest::keyClick(w().view(), Qt::Key_Delete, mods);
    ASSERT_EQ(w().app().list().count(), 7);
    // The surviving file numbers in order once 2, 5 and 7 are gone: 1, 3, 4, 6, then 8 to 10.
    const int kept[] = {1, 3, 4, 6, 8, 9, 10};
    for (int r = 0; r < 7; ++r) {
      EXPECT_EQ(Cell(r, 0), QString("n%1").arg(kept[r]));
      EXPECT_EQ(Cell(r, 2), QString("/f%1/").arg(kept[r]));  // they share only "/": whole paths
    }
    EXPECT_EQ(w().statusBarParts()->text(0), "7个文件");
    EXPECT_EQ(w().CurrentRow(), -1);
  }
}

// Ctrl+Shift+A must not count as Ctrl+A: the first click leaves nothing selected, and only the
// plain chord selects all five rows and makes row 0 current.
TEST_F(ListEditingTest, CtrlASelectsAllButCtrlShiftADoesNot) {
  Fill(5);
  QTest::keyClick(w().view(), Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(w().SelectedRows().size(), 0u);
  QTest::keyClick(w().view(), Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(w().SelectedRows().size(), 5u);
  EXPECT_EQ(w().CurrentRow(), 0);
}

TEST_F(ListEditingTest, EmptyingTheListDisablesTheRunCommands) {
  MainToolbar* bar = w().toolbar();
  Fill(3);
  EXPECT_TRUE(bar->button(MainToolbar::Preview)->isEnabled());
  EXPECT_TRUE(bar->button(MainToolbar::Rename)->isEnabled());
  // A rename comes first so that Undo is enabled, and its disabling after the list is emptied is a
  // real change.
  RenameOnce();
  QTest::keyClick(w().view(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(w().view(), Qt::Key_Delete);
  EXPECT_EQ(w().statusBarParts()->text(0), "0个文件");
  for (int b : {MainToolbar::Undo, MainToolbar::Preview, MainToolbar::Rename})
    EXPECT_FALSE(bar->button(b)->isEnabled()) << b;

  // The second half empties the list with the list menu's clear command instead of select-all and
  // Delete, and expects the same states.
  Fill(2);
  RenameOnce();
  w().menus().listClear->trigger();
  EXPECT_EQ(w().app().list().count(), 0);
  EXPECT_EQ(w().model()->rowCount(), 0);
  EXPECT_EQ(w().statusBarParts()->text(0), "0个文件");
  for (int b : {MainToolbar::Undo, MainToolbar::Preview, MainToolbar::Rename})
    EXPECT_FALSE(bar->button(b)->isEnabled()) << b;
}

TEST_F(ListEditingTest, ContextMenuStates) {
  const MainMenus& m = w().menus();
  // Collects the enabled state of nine list menu actions, in the order of the comment below, so
  // each state of the menu is compared as one vector.
  auto enabled = [&] {
    std::vector<bool> out;
    for (QAction* a : {m.listPreview, m.listAddFolder, m.listAddFiles, m.listFilter, m.listDeleteSelected, m.listClear,
                       m.listTagInfo, m.listDeleteUntagged, m.listSelectAll})
      out.push_back(a->isEnabled());
    return out;
  };
  // preview, add folder, add files, filter, delete selected, clear, tag info, delete untagged, select all
  w().ShowListMenu({}, false);
  EXPECT_EQ(enabled(), (std::vector<bool>{0, 1, 1, 0, 0, 0, 0, 0, 0}));
  Fill(4);
  w().ShowListMenu({}, false);
  EXPECT_EQ(enabled(), (std::vector<bool>{1, 1, 1, 1, 0, 1, 0, 0, 1}));
  // On tab index 4 the delete-untagged command becomes enabled as well.
  w().tabs()->setCurrentIndex(4);
  w().ShowListMenu({}, false);
  EXPECT_EQ(enabled(), (std::vector<bool>{1, 1, 1, 1, 0, 1, 0, 1, 1}));
  // With a row selected, delete-selected and tag info are enabled too, so every command is
  // enabled.
  SelectRows(w().view(), {2});
  w().ShowListMenu({}, false);
  EXPECT_EQ(enabled(), (std::vector<bool>{1, 1, 1, 1, 1, 1, 1, 1, 1}));
}

TEST_F(ListEditingTest, DeleteUntaggedRemovesMarkedRowsOnly) {
  Fill(5, ".mp3");
  // Row 1 is marked as having no tag and row 3 as not MP3; the command removes both kinds, leaving
  // p0, p2 and p4.
  w().app().mutableList().SetMp3Status(1, Mp3Status::NoTag);
  w().app().mutableList().SetMp3Status(3, Mp3Status::NotMp3);
  w().menus().listDeleteUntagged->trigger();
  ASSERT_EQ(w().app().list().count(), 3);
  EXPECT_EQ(Cell(0, 0), "p0.mp3");
  EXPECT_EQ(Cell(1, 0), "p2.mp3");
  EXPECT_EQ(Cell(2, 0), "p4.mp3");
  EXPECT_EQ(w().CurrentRow(), -1);
}

TEST_F(ListEditingTest, TagInfoOnAFileThatIsNoMp3SaysSo) {
  // The second name has an upper-case extension, yet it reaches the tag window instead of the
  // not-MP3 message.
  w().AppendItems({test::FileAt("/m/", "readme"), test::FileAt("/m/", "song.Mp3")});
  SelectRows(w().view(), {0});
  w().menus().listTagInfo->trigger();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, Gb("抱歉，该文件不是MP3文件！"));
  EXPECT_EQ(dialogs.messages[0].title, "Velkaro");
  EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Exclamation);
  SelectRows(w().view(), {1});
  w().menus().listTagInfo->trigger();
  // An MP3 file goes to the tag window instead, which cannot open this one.
  ASSERT_EQ(dialogs.messages.size(), 2u);
  EXPECT_EQ(dialogs.messages[1].text, Gb("打开文件：/m/song.Mp3失败！"));
  EXPECT_EQ(dialogs.messages[1].title, Gb("错误"));
}

TEST_F(ListEditingTest, StatusBarShowsAutomaticPreview) {
  // A settings change shows in the third status bar part only after ApplySettings is called.
  w().app().settings().automaticPreview = 1;
  w().ApplySettings();
  EXPECT_EQ(w().statusBarParts()->text(2), "自动预览－开");
  w().app().settings().automaticPreview = 0;
  w().ApplySettings();
  EXPECT_EQ(w().statusBarParts()->text(2), "自动预览－关");
}

}  // namespace
}  // namespace velkaro::test
