// After the rows change order or membership no "新文件名" cell shows a name
// the run would not give: the preview follows the new rows, or the cells
// are emptied when it does not run by itself.
#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/general_page.h"
#include "app/main_toolbar.h"
#include "collect/window/filter_window.h"
#include "window_fixture.h"

namespace velkaro::test {
namespace {

class ListChangesTest : public WindowTest {
 protected:
  enum class Change { SortByName, SortByFolder, MoveDown, Delete, FilterTexts };
  void Make(Change change) {
    switch (change) {
      case Change::SortByName:
        ClickHeader(0), ClickHeader(0);
        break;
      case Change::SortByFolder:
        ClickHeader(2), ClickHeader(2);
        break;
      case Change::MoveDown:
        Select({0, 1});
        w().MoveSelected(false);
        break;
      case Change::Delete:
        Select({0, 3});
        w().menus().listDeleteSelected->trigger();
        break;
      case Change::FilterTexts:
        FilterOut("txt");
        break;
    }
  }
  // 5 texts, then 45 photos; a preview computes 10 rows, numbered from 0.
  void FillFifty() {
    w().app().settings().previewCount = 10;
    Fill(5, ".txt");
    Fill(45, ".jpg");
    Box("文件名前缀编辑框")->setText("n");
  }
  void ClickHeader(int column) {
    QHeaderView* header = w().view()->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 10, header->height() / 2));
  }
  void Select(std::initializer_list<int> rows) {
    QItemSelection selection;
    for (int r : rows) selection.select(w().model()->index(r, 0), w().model()->index(r, 4));
    w().view()->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
  }
  void FilterOut(const char* extension) {
    QTimer::singleShot(0, [extension] {
      auto* filter = dynamic_cast<FilterWindow*>(QApplication::activeModalWidget());
      ASSERT_NE(filter, nullptr);
      filter->findChild<QComboBox*>(QString::fromUtf8("扩展名组合框"))->setEditText(extension);
      filter->findChild<QPushButton*>(QString::fromUtf8("确定按钮"))->click();
    });
    w().OpenFilter();
  }
  // Every row's "新文件名" cell: the numbered name of its row for the
  // leading `previewed` rows, empty below.
  void ExpectCellsOfRows(int previewed) {
    const int n = w().model()->rowCount();
    for (int r = 0; r < n; ++r) {
      const QString old = Cell(r, 0);
      const QString expected = r < previewed ? QString("n%1%2").arg(r).arg(old.mid(old.lastIndexOf('.'))) : QString();
      EXPECT_EQ(Cell(r, 1), expected) << "row " << r << " " << old.toStdString();
      EXPECT_TRUE(w().model()->index(r, 1).data(Qt::BackgroundRole).isNull()) << "row " << r;
    }
  }
};

TEST_F(ListChangesTest, EveryChangeOfTheRowsPreviewsAgainWithAutomaticPreview) {
  const struct {
    const char* what;
    Change change;
    int rowsLeft;
  } cases[] = {
      {"旧文件名 clicked twice", Change::SortByName, 50}, {"路径 clicked twice", Change::SortByFolder, 50},
      {"rows moved down", Change::MoveDown, 50},          {"rows deleted", Change::Delete, 48},
      {"the texts filtered out", Change::FilterTexts, 45},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    w().ClearList();
    AutoPreview(true);
    FillFifty();
    // A full preview first: every row holds a name of the old order.
    w().toolbar()->button(MainToolbar::Preview)->trigger();
    ASSERT_EQ(Cell(49, 1), "n49.jpg");
    Make(c.change);
    ASSERT_EQ(w().model()->rowCount(), c.rowsLeft);
    ExpectCellsOfRows(10);

    // The same from a preview of the leading rows only, as typing gives it.
    w().ClearList();
    FillFifty();
    Box("文件名前缀编辑框")->setText("n");
    ASSERT_EQ(Cell(9, 1), "n9.jpg");
    ASSERT_EQ(Cell(10, 1), "");
    Make(c.change);
    ExpectCellsOfRows(10);
  }
}

TEST_F(ListChangesTest, WithoutAutomaticPreviewAChangeOfTheRowsEmptiesTheNewNames) {
  AutoPreview(false);
  FillFifty();
  w().toolbar()->button(MainToolbar::Preview)->trigger();
  ASSERT_EQ(Cell(49, 1), "n49.jpg");
  ClickHeader(0);
  ClickHeader(0);
  ExpectCellsOfRows(0);

  w().toolbar()->button(MainToolbar::Preview)->trigger();
  ASSERT_EQ(Cell(0, 1), "n0.jpg");
  Select({4});
  w().menus().listDeleteSelected->trigger();
  ExpectCellsOfRows(0);

  // Rows already at the top stay, and so do the names.
  w().toolbar()->button(MainToolbar::Preview)->trigger();
  Select({0});
  w().MoveSelected(true);
  ExpectCellsOfRows(49);
}

}  // namespace
}  // namespace velkaro::test
