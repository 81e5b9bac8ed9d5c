// The list's columns: the names get the most of the width, the status
// columns show without scrolling sideways, the folder starts at the folder
// the rows share, and an emptied list scrolls back.
#include <QHeaderView>
#include <QScrollBar>
#include <QTest>
#include <filesystem>

#include "window_fixture.h"

namespace velkaro::test {
namespace {

class ColumnsTest : public WindowTest {
 protected:
  int Width(int column) { return w().view()->columnWidth(column); }
  void ShowAt(int width) {
    w().resize(width, 600);
    w().show();
    QApplication::processEvents();
  }
};

TEST_F(ColumnsTest, TheNamesShareTheWidthAndTheStatusColumnsFitWithoutScrolling) {
  Fill(60);  // a vertical scroll bar takes its part too
  QHeaderView* header = w().view()->horizontalHeader();
  int oldNameAt1024 = 0;
  for (int width : {1024, 1400, 1024, 760}) {
    SCOPED_TRACE(width);
    ShowAt(width);
    int sum = 0;
    for (int c = 0; c < 5; ++c) sum += Width(c);
    EXPECT_LE(sum, w().view()->viewport()->width());
    EXPECT_EQ(w().view()->horizontalScrollBar()->maximum(), 0);
    for (int c : {RenameListModel::Status, RenameListModel::Mp3})
      EXPECT_GE(Width(c), header->fontMetrics().horizontalAdvance(w().model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString()))
          << c;
    EXPECT_GE(Width(RenameListModel::OldName), Width(RenameListModel::Folder));
    EXPECT_GE(Width(RenameListModel::NewName), Width(RenameListModel::Folder));
    if (width == 1024) {
      EXPECT_GT(Width(RenameListModel::OldName), 250);
      if (oldNameAt1024 != 0) {
        EXPECT_NEAR(Width(RenameListModel::OldName), oldNameAt1024, 2);
      }
      oldNameAt1024 = Width(RenameListModel::OldName);
    }
    if (width == 1400) {
      EXPECT_GT(Width(RenameListModel::OldName), oldNameAt1024 + 100);
    }
  }
}

TEST_F(ColumnsTest, TheFolderCellStartsAtTheFolderTheRowsShare) {
  TempFolder dir;
  std::filesystem::create_directories(dir / "cd1");
  for (const char* f : {"cd1/a.mp3", "cover.jpg"}) dir.Write(f, "");
  dialogs.folders.push_back(dir.path());
  w().AddFolderTree();
  ASSERT_EQ(w().app().list().count(), 2);
  const std::string top = std::filesystem::path(dir.path()).parent_path().filename().string() + "/";
  EXPECT_EQ(Cell(0, 2).toStdString(), top);
  EXPECT_EQ(Cell(1, 2).toStdString(), top + "cd1/");
  EXPECT_EQ(FullFolder(1).toStdString(), dir / "cd1/");  // the whole path in the tooltip

  // A row from elsewhere: only "/" is shared now, and whole paths show.
  w().AppendItems({FileAt("/elsewhere/", "x.txt")});
  EXPECT_EQ(Cell(0, 2).toStdString(), dir.path());
  EXPECT_EQ(Cell(2, 2), "/elsewhere/");
}

TEST_F(ColumnsTest, AnEmptiedListScrollsBackToItsFirstColumn) {
  ShowAt(700);
  Fill(3);
  w().view()->setColumnWidth(RenameListModel::Folder, 2000);
  QApplication::processEvents();
  QScrollBar* sideways = w().view()->horizontalScrollBar();
  ASSERT_GT(sideways->maximum(), 0);
  sideways->setValue(sideways->maximum());
  w().ClearList();
  EXPECT_EQ(sideways->value(), 0);
  EXPECT_EQ(w().view()->horizontalHeader()->offset(), 0);
}

}  // namespace
}  // namespace velkaro::test
