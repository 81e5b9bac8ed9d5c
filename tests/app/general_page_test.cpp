// Page "常规" as the user drives it: every change previews, "清空" previews once.
#include <QAbstractButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

#include "app/general_page.h"
#include "window_fixture.h"

namespace velkaro::test {
namespace {

using GeneralPageTest = WindowTest;

TEST_F(GeneralPageTest, TypingAPrefixShowsTheNewNamesAtOnce) {
  AutoPreview(true);
  Fill(3);
  w().show();
  QTest::keyClicks(Box("文件名前缀编辑框"), "img_");
  EXPECT_EQ(Cell(0, 1), "img_0.jpg");
  EXPECT_EQ(Cell(2, 1), "img_2.jpg");
  // Row 1 therefore shows its index 1 padded with twelve zeros.
  QTest::keyClicks(Box("文件名位数调节编辑框"), "3");  // "1" + "3" = 13 digits
  EXPECT_EQ(Cell(1, 1), "img_0000000000001.jpg");
}

TEST_F(GeneralPageTest, EveryControlRunsThePreview) {
  AutoPreview(true);
  Fill(2);
  w().show();
  // Each emission of dataChanged counts as one preview, so each control change below must add
  // exactly one.
  QSignalSpy spy(w().model(), &QAbstractItemModel::dataChanged);
  int expected = 0;
  for (const char* box :
       {"起始量编辑框", "增量编辑框", "文件名前缀编辑框", "文件名编辑框", "文件名位数调节编辑框", "文件名后缀编辑框"}) {
    QTest::keyClicks(Box(box), "7");
    EXPECT_EQ(spy.count(), ++expected) << box;
  }
  // Choosing the 全部 scope is one more preview, made before the extension boxes are typed into.
  QTest::mouseClick(Find<QAbstractButton>("常规全部单选框"), Qt::LeftButton);
  EXPECT_EQ(spy.count(), ++expected);
  for (const char* box : {"扩展名前缀编辑框", "新扩展名编辑框", "扩展名位数调节编辑框", "扩展名后缀编辑框"}) {
    QTest::keyClicks(Box(box), "7");
    EXPECT_EQ(spy.count(), ++expected) << box;
  }
  w().tabs()->setCurrentIndex(3);
  w().tabs()->setCurrentIndex(0);
  EXPECT_GT(spy.count(), expected);  // a page change previews with the page's own rule
}

TEST_F(GeneralPageTest, ClearPreviewsOnceAndRestoresAutomaticPreview) {
  // Runs once with automatic preview on and once with it off, refilling the list each round.
  for (bool automatic : {true, false}) {
    SCOPED_TRACE(automatic);
    AutoPreview(automatic);
    Fill(1);
    Box("文件名前缀编辑框")->setText("x");
    QSignalSpy spy(w().model(), &QAbstractItemModel::dataChanged);
    QTest::mouseClick(Find<QAbstractButton>("常规清空按钮"), Qt::LeftButton);
    // 清空 previews once only when automatic preview was on, and afterwards the setting is back at
    // its earlier 1 or 0.
    EXPECT_EQ(spy.count(), automatic ? 1 : 0);
    EXPECT_EQ(w().app().settings().automaticPreview, automatic ? 1 : 0);
  }
}

TEST_F(GeneralPageTest, ClearEmptiesDisabledBoxesAndKeepsTheIncrement) {
  GeneralPage* page = w().generalPage();
  page->ApplyScope(GeneralScope::All);
  const char* cleared[] = {"文件名前缀编辑框",     "文件名编辑框",     "文件名位数调节编辑框",
                           "文件名后缀编辑框",     "扩展名前缀编辑框", "新扩展名编辑框",
                           "扩展名位数调节编辑框", "扩展名后缀编辑框", "起始量编辑框"};
  for (const char* name : cleared) Box(name)->setText("5");
  // The increment is not in cleared: after 清空 it must still read 3.
  Box("增量编辑框")->setText("3");
  w().show();
  // Choosing the extension scope leaves the name boxes disabled, which the next two steps depend
  // on.
  QTest::mouseClick(Find<QAbstractButton>("常规扩展名单选框"), Qt::LeftButton);
  // A disabled box takes no typing but keeps its text...
  QTest::keyClicks(Box("文件名前缀编辑框"), "z");
  EXPECT_EQ(Box("文件名前缀编辑框")->text(), "5");
  // ...and "清空" still empties it.
  QTest::mouseClick(Find<QAbstractButton>("常规清空按钮"), Qt::LeftButton);
  for (const char* name : cleared) EXPECT_EQ(Box(name)->text(), "") << name;
  EXPECT_EQ(Box("增量编辑框")->text(), "3");
}

TEST_F(GeneralPageTest, CurrentRuleReadsTheControls) {
  Box("起始量编辑框")->setText("8");
  Box("文件名前缀编辑框")->setText("照片");
  Box("文件名位数调节编辑框")->setText("3");
  QTest::mouseClick(Find<QAbstractButton>("常规全部单选框"), Qt::LeftButton);
  // CurrentRule gives a variant; for this page it holds GeneralRuleOptions, which carry the boxes'
  // texts as strings.
  std::optional<RuleChoice> rule = w().CurrentRule();
  ASSERT_TRUE(rule.has_value());
  const auto* o = std::get_if<GeneralRuleOptions>(&*rule);
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->scope, GeneralScope::All);
  EXPECT_EQ(o->start, "8");
  // Increment was never typed into, so this is the value the box holds untouched.
  EXPECT_EQ(o->increment, "1");
  EXPECT_EQ(o->namePrefix, Gb("照片"));
  EXPECT_EQ(o->nameDigits, "3");
  // The extension digits box was left alone, so it stays empty, unlike nameDigits.
  EXPECT_EQ(o->extDigits, "");
}

TEST_F(GeneralPageTest, PreviewCoversThePreviewCountAndEmptiesStaleRows) {
  AutoPreview(true);
  // previewAll is 1 only while filling and 0 afterwards, so the typing below previews only
  // previewCount rows, here rows 0 to 9.
  w().app().settings().previewAll = 1;
  Fill(25);
  w().app().settings().previewAll = 0;
  QTest::keyClicks(Box("文件名编辑框"), "n");
  EXPECT_EQ(Cell(9, 1), "n9.jpg");
  // Rows past the tenth are emptied rather than left with names from the preview made while
  // filling.
  EXPECT_EQ(Cell(10, 1), "");
  EXPECT_EQ(Cell(24, 1), "");
  // "预览" on the toolbar computes every item.
  w().OnToolbarButton(4);
  // The toolbar preview reaches the last of the 25 rows.
  EXPECT_EQ(Cell(24, 1), "n24.jpg");
}

}  // namespace
}  // namespace velkaro::test
