/*
 * Checks the main window as it is built: title, minimum size, toolbar entries and their states,
 * status bar parts, menu texts, list columns and tabs, and how the layout follows resizing. Each
 * test reaches widgets through the fixture, by object name with Find or through the window's
 * accessors, and compares them with fixed tables of expected values. The last test checks that a
 * toolbar click empties the progress part even when the folder browser it opens is cancelled.
 */
#include "app/main_window.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTabWidget>
#include <QToolBar>

#include "app/main_status_bar.h"
#include "app/main_toolbar.h"
#include "window_fixture.h"

namespace velkaro::test {
namespace {

using MainWindowTest = WindowTest;

TEST_F(MainWindowTest, StartsWithTitleToolbarAndStatusBar) {
  EXPECT_EQ(w().windowTitle(), "Velkaro");
  EXPECT_EQ(w().minimumSize(), QSize(598, 378));

  QToolBar* bar = Find<QToolBar>("工具条");
  const QList<QAction*> entries = bar->actions();
  ASSERT_EQ(entries.size(), 8);
  // One row of the expected toolbar; a null tip marks a separator, whose enabled state is not
  // checked.
  struct Entry {
    const char* tip;  // nullptr: separator
    bool enabled;
  };
  // Eight entries: two add commands, a separator, then undo, preview and rename, which start
  // disabled because the list is empty, another separator, and help.
  const Entry expected[8] = {{"选择目录", true}, {"加入多个文件", true}, {nullptr, false}, {"撤消", false},
                             {"预览", false},    {"开始命名", false},    {nullptr, false}, {"帮助", true}};
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    if (!expected[i].tip) {
      EXPECT_TRUE(entries[i]->isSeparator());
      continue;
    }
    EXPECT_EQ(entries[i]->toolTip(), QString::fromUtf8(expected[i].tip));
    // An entry either has no text or the bar shows icons only, so no text appears beside the
    // icons.
    EXPECT_TRUE(entries[i]->text().isEmpty() || bar->toolButtonStyle() == Qt::ToolButtonIconOnly);
    EXPECT_FALSE(entries[i]->icon().isNull());
    EXPECT_EQ(entries[i]->isEnabled(), expected[i].enabled);
  }

  MainStatusBar* status = w().statusBarParts();
  EXPECT_EQ(status->objectName(), "状态条");
  const char* tips[] = {"文件个数", "进度", "自动预览"};
  // Design widths of the three parts; only the first is checked as a minimum.
  const int widths[] = {80, 247, 80};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(status->part(i)->toolTip(), QString::fromUtf8(tips[i]));
    // The count part is wider where seven digits need it.
    if (i == 0)
      EXPECT_GE(status->part(i)->width(), widths[i]);
    else
      EXPECT_EQ(status->part(i)->width(), widths[i]);
  }
  EXPECT_EQ(status->text(0), "0个文件");
  EXPECT_EQ(status->text(2), "自动预览－关");
}

TEST_F(MainWindowTest, MenusCarryTheirItems) {
  QStringList bar;
  for (QAction* a : w().menuBar()->actions()) bar << a->text();
  EXPECT_EQ(bar, (QStringList{"文件(&F)", "命名(&R)", "选项(&O)", "帮助(&H)"}));
  auto texts = [](QMenu* menu) {
    QStringList out;
    for (QAction* a : menu->actions()) out << (a->isSeparator() ? "-" : a->text());
    return out;
  };
  EXPECT_EQ(
      texts(w().menuBar()->actions()[0]->menu()),
      (QStringList{"选择目录(&D)...", "选择目录（含子目录）(&S)...", "添加文件(&N)...", "清空列表(&E)", "-", "退出(&X)"}));
  EXPECT_EQ(texts(w().menuBar()->actions()[1]->menu()), (QStringList{"预览(&V)", "开始命名(&R)", "-", "撤消(&U)"}));
  EXPECT_EQ(texts(w().menuBar()->actions()[2]->menu()), (QStringList{"设置(&S)..."}));
  EXPECT_EQ(texts(w().menuBar()->actions()[3]->menu()), (QStringList{"内容(&D)...", "关于(&A)..."}));
  // Unlike the menu bar's menus checked in the next test, the context menu has items without an
  // ampersand, such as select all, move up and move down.
  EXPECT_EQ(texts(w().menus().listMenu),
            (QStringList{"预览(&V)", "-", "添加整个目录(&O)", "加入文件(&F)", "-", "过滤(&L)...", "-",
                         "删除选择的项目(&D)", "清空列表(&E)", "-", "MP3标签信息(&I)...", "删除无MP3标签项目(M)", "-",
                         "全选", "-", "上移", "下移"}));
}

// Every item of the menu bar's menus can be reached from the keyboard by a
// letter of its own within its menu.
TEST_F(MainWindowTest, EveryMenuItemHasItsOwnAccessLetter) {
  for (QAction* menuAction : w().menuBar()->actions()) {
    QSet<QChar> letters;
    for (QAction* a : menuAction->menu()->actions()) {
      if (a->isSeparator()) continue;
      // Every item that is not a separator must have an ampersand; the character after it,
      // upper-cased, is its letter, and a letter repeated within one menu fails.
      const qsizetype amp = a->text().indexOf('&');
      ASSERT_GE(amp, 0) << a->text().toStdString();
      const QChar letter = a->text().at(amp + 1).toUpper();
      EXPECT_FALSE(letters.contains(letter)) << a->text().toStdString();
      letters.insert(letter);
    }
  }
}

TEST_F(MainWindowTest, ListHasFiveColumnsWithTheirWidths) {
  QTableView* view = Find<QTableView>("显示超级列表框");
  const char* headers[] = {"旧文件名", "新文件名", "路径", "命名状态", "MP3标签状态"};
  const int widths[] = {150, 150, 200, 100, 100};
  ASSERT_EQ(view->model()->columnCount(), 5);
  for (int c = 0; c < 5; ++c) {
    EXPECT_EQ(view->model()->headerData(c, Qt::Horizontal).toString(), QString::fromUtf8(headers[c]));
    // At least the design widths; wider where the header's text needs it.
    EXPECT_GE(view->columnWidth(c), widths[c]);
    // The extra 12 pixels leave room around the header text, measured with the header's own font.
    EXPECT_GE(view->columnWidth(c),
              view->horizontalHeader()->fontMetrics().horizontalAdvance(QString::fromUtf8(headers[c])) + 12)
        << headers[c];
  }
  QTabWidget* tabs = Find<QTabWidget>("选择夹");
  QStringList titles;
  for (int i = 0; i < tabs->count(); ++i) titles << tabs->tabText(i);
  EXPECT_EQ(titles,
            (QStringList{"常规", "替换/删除", "插入", "大小写", "MP3标签", "文件名编码", "简繁转换", "拼音"}));
  EXPECT_EQ(tabs->currentIndex(), 0);
}

TEST_F(MainWindowTest, ResizeKeepsMinimumAndStretchesTabsAndList) {
  w().show();
  QTabWidget* tabs = w().tabs();
  QTableView* view = w().view();
  // Resizes and then processes events, so that the layouts have settled before any size is read.
  auto settle = [&](int width, int height) {
    w().resize(width, height);
    QApplication::processEvents();
  };
  settle(598, 378);
  const int listAtMinimum = view->height();
  // At the minimum size of 598 by 378 the tabs and the list are each 590 wide, 8 less than the
  // window.
  EXPECT_EQ(tabs->width(), 590);
  EXPECT_EQ(view->width(), 590);

  struct Case {
    int w, h;    // asked for
    int ew, eh;  // window size that results
  };
  // Any dimension asked for below the minimum is raised to it: 500 by 300 becomes 598 by 378, and
  // 800 by 300 keeps its width but gets height 378.
  const Case cases[] = {{500, 300, 598, 378}, {800, 300, 800, 378}, {500, 600, 598, 600}, {900, 600, 900, 600}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    settle(c.w, c.h);
    EXPECT_EQ(w().size(), QSize(c.ew, c.eh));
    EXPECT_EQ(tabs->width(), c.ew - 8);
    EXPECT_EQ(view->width(), tabs->width());
    // For 900 by 600 the list grows by 600 minus 378, 222 pixels, while the tabs stay 130 high.
    EXPECT_EQ(view->height(), listAtMinimum + c.eh - 378);  // the list takes all the height gained
    EXPECT_EQ(tabs->height(), 130);
  }
}

TEST_F(MainWindowTest, ToolbarClickEmptiesTheProgressPart) {
  w().statusBarParts()->setText(1, "x");
  // The queued nullopt answers the folder browser as cancelled; the browser's title is recorded in
  // folderTitles, checked below.
  dialogs.folders.push_back(std::nullopt);  // the folder browser is cancelled
  w().toolbar()->button(MainToolbar::ChooseFolder)->trigger();
  EXPECT_EQ(w().statusBarParts()->text(1), "");
  EXPECT_EQ(dialogs.folderTitles, (std::vector<std::string>{Gb("请选择一个目录")}));
  // Cancelled: nothing else changed.
  EXPECT_EQ(w().app().list().count(), 0);
  EXPECT_FALSE(w().toolbar()->button(MainToolbar::Preview)->isEnabled());
  EXPECT_EQ(w().statusBarParts()->text(0), "0个文件");
}

}  // namespace
}  // namespace velkaro::test
