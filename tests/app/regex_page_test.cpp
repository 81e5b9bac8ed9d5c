// The check box "正则表达式" of the page "替换/删除": previews by pattern,
// marks a pattern that does not compile, and keeps the run from starting.
#include <QCheckBox>
#include <QTabWidget>
#include <QTest>

#include "app/main_toolbar.h"
#include "window_fixture.h"

namespace velkaro::test {
namespace {

class RegexPageTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    AutoPreview(true);
    w().AppendItems(
        {test::FileAt(folder.path(), "03 - 周杰伦 - 晴天.mp3"), test::FileAt(folder.path(), "Été 1999.txt")});
    folder.Write("03 - 周杰伦 - 晴天.mp3", "");
    folder.Write("Été 1999.txt", "");
    w().tabs()->setCurrentIndex(1);
    w().show();
  }
  // setText raises the same text-changed event as typing; QTest cannot type "^" or "\\".
  void TypeFind(const char* text) { Box("查找内容编辑框")->setText(QString::fromUtf8(text)); }
  void ClickRegex() {
    auto* box = Find<QCheckBox>("正则表达式");
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
  }
  QString New(int row) { return Cell(row, 1); }

  TempFolder folder;
};

TEST_F(RegexPageTest, TickingTheBoxTurnsTheFindTextIntoAPattern) {
  EXPECT_FALSE(Find<QCheckBox>("正则表达式")->isChecked());
  EXPECT_EQ(Find<QCheckBox>("正则表达式")->text(), QString::fromUtf8("正则表达式"));
  TypeFind(R"(^(\d+) - (.+) - (.+)$)");
  Box("替换为编辑框")->setText("$3 ($1)");
  // Off: the pattern is a plain text that occurs nowhere.
  EXPECT_EQ(New(0), QString::fromUtf8("03 - 周杰伦 - 晴天.mp3"));
  ClickRegex();
  EXPECT_EQ(New(0), QString::fromUtf8("晴天 (03).mp3"));
  EXPECT_EQ(New(1), QString::fromUtf8("Été 1999.txt"));
  // Case-insensitive by default, for accented letters too.
  TypeFind("^été");
  Box("替换为编辑框")->setText("Summer");
  EXPECT_EQ(New(1), QString::fromUtf8("Summer 1999.txt"));
}

TEST_F(RegexPageTest, AnInvalidPatternIsMarkedPreviewsNothingAndBlocksTheRun) {
  ClickRegex();
  TypeFind("(03");
  QLineEdit* find = Box("查找内容编辑框");
  EXPECT_TRUE(find->toolTip().contains(QString::fromUtf8("正则表达式有误")));
  // The reason in Chinese, PCRE2's English after it in brackets.
  EXPECT_TRUE(find->toolTip().contains(QString::fromUtf8("括号“(”缺少对应的“)”"))) << find->toolTip().toStdString();
  EXPECT_FALSE(find->styleSheet().isEmpty());
  EXPECT_EQ(New(0), QString());
  EXPECT_EQ(New(1), QString());

  w().OnToolbarButton(MainToolbar::Rename);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_NE(dialogs.messages[0].text.find(Gb("正则表达式有误")), std::string::npos);
  EXPECT_TRUE(folder.Exists("03 - 周杰伦 - 晴天.mp3"));
  EXPECT_EQ(Cell(0, 3), QString());  // no row was run

  // Mended, the mark goes away and the run goes ahead.
  TypeFind("^(03) - ");
  EXPECT_TRUE(find->toolTip().isEmpty());
  EXPECT_TRUE(find->styleSheet().isEmpty());
  w().OnToolbarButton(MainToolbar::Rename);
  EXPECT_TRUE(folder.Exists("周杰伦 - 晴天.mp3"));
}

TEST_F(RegexPageTest, AReplacementNamingAMissingGroupIsMarkedAndBlocksTheRun) {
  ClickRegex();
  TypeFind(R"(^(\d+) - (.+))");
  QLineEdit* with = Box("替换为编辑框");
  with->setText("$3");
  EXPECT_TRUE(with->toolTip().contains(QString::fromUtf8("“$3”")));
  EXPECT_FALSE(with->styleSheet().isEmpty());
  EXPECT_TRUE(Box("查找内容编辑框")->styleSheet().isEmpty());  // the pattern itself is sound
  EXPECT_EQ(New(0), QString());

  w().OnToolbarButton(MainToolbar::Rename);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_NE(dialogs.messages[0].text.find(Gb("“$3”")), std::string::npos);
  EXPECT_TRUE(folder.Exists("03 - 周杰伦 - 晴天.mp3"));

  with->setText("${nope}");
  EXPECT_FALSE(with->styleSheet().isEmpty());
  with->setText("$2");
  EXPECT_TRUE(with->styleSheet().isEmpty());
  EXPECT_TRUE(with->toolTip().isEmpty());
  EXPECT_EQ(New(0), QString::fromUtf8("周杰伦 - 晴天.mp3"));
}

TEST_F(RegexPageTest, UntickingClearsTheMark) {
  ClickRegex();
  TypeFind("[a-");
  EXPECT_FALSE(Box("查找内容编辑框")->toolTip().isEmpty());
  ClickRegex();
  EXPECT_TRUE(Box("查找内容编辑框")->toolTip().isEmpty());
  EXPECT_EQ(New(0), QString::fromUtf8("03 - 周杰伦 - 晴天.mp3"));
}

}  // namespace
}  // namespace velkaro::test
