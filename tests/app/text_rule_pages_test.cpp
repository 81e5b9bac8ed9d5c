// The pages "替换/删除", "插入" and "大小写": each change previews with the page's rule.
#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <functional>

#include "app/rule_page.h"
#include "window_fixture.h"

namespace velkaro::test {
namespace {

// One name has an extension and one does not, so each rule's handling of name and extension shows
// on both rows.
class TextRulePagesTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // With automatic preview on, every control change should at once rewrite the "新文件名" column.
    AutoPreview(true);
    w().AppendItems({test::FileAt("/music/", "My Song.Mp3"), test::FileAt("/music/", "README")});
    w().show();
  }

  // Column 1 is the new-name column; row 0 is "My Song.Mp3" and row 1 is "README".
  QString NewName(int row = 0) { return Cell(row, 1); }
  // Clicks near the left edge, where the indicator and the text of a check box or radio button are.
  void Click(const char* name) {
    auto* button = Find<QAbstractButton>(name);
    // Clicking at x = 8, halfway down, lands on the indicator whatever the button's width.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
  }
  void Width(const char* choice) {
    auto* width = Find<QComboBox>("全角半角组合框");
    width->setCurrentIndex(width->findText(QString::fromUtf8(choice)));
  }
  void Type(const char* box, const char* text) { QTest::keyClicks(Box(box), QString::fromUtf8(text)); }
  // selectAll makes the typing replace the whole text; for an empty text, Backspace deletes the
  // selection, so the box really changes and sends its change signal.
  void Retype(const char* box, const char* text) {
    Box(box)->selectAll();
    if (*text) {
      Type(box, text);
    } else {
      QTest::keyClick(Box(box), Qt::Key_Backspace);
    }
  }
  // Marks the shown new names stale, so that a preview that does not run shows.
  void MarkStale() {
    // A control that runs no preview leaves "stale" in every row, so the step's expected names
    // fail instead of passing on an older preview.
    for (int row = 0; row < w().app().list().count(); ++row) w().app().mutableList().SetNewNameCell(row, "stale");
  }

  struct Step {
    const char* what;
    std::function<void()> act;
    const char* first;   // new name of "My Song.Mp3" afterwards
    const char* second;  // new name of "README" afterwards
  };
  // The first step chooses the page.
  void Run(int page, std::vector<Step> steps) {
    // The first step's act in the table is replaced here, so its empty act never runs; choosing
    // the page must preview by itself.
    steps.front().act = [this, page] { w().tabs()->setCurrentIndex(page); };
    for (const Step& s : steps) {
      SCOPED_TRACE(s.what);
      // Cells are marked stale before each action, so each expectation proves that this action
      // previewed.
      MarkStale();
      s.act();
      EXPECT_EQ(NewName(0), QString::fromUtf8(s.first));
      EXPECT_EQ(NewName(1), QString::fromUtf8(s.second));
    }
  }
};

TEST_F(TextRulePagesTest, EveryReplaceControlPreviewsWithTheReplaceRule) {
  // Trace: with "仅文件名" set, "o" leaves "Mp3" alone; "m" matches "M" only while case is ignored;
  // once "区分大小写" is ticked, "E" hits README's two capitals; emptying the replacement deletes them,
  // giving "RADM".
  Run(MainWindow::ReplaceTab,
      {
          {"page chosen", {}, "My Song.Mp3", "README"},
          {"find typed", [&] { Type("查找内容编辑框", "o"); }, "My Sng.Mp3", "README"},
          {"replacement typed", [&] { Type("替换为编辑框", "0"); }, "My S0ng.Mp3", "README"},
          {"仅扩展名", [&] { Click("仅扩展名单选框"); }, "My Song.Mp3", "README"},
          {"find retyped", [&] { Retype("查找内容编辑框", "m"); }, "My Song.0p3", "README"},
          {"全部", [&] { Click("替换删除全部单选框"); }, "0y Song.0p3", "READ0E"},
          {"区分大小写 ticked", [&] { Click("区分大小写选择框"); }, "My Song.Mp3", "README"},
          {"find retyped again", [&] { Retype("查找内容编辑框", "E"); }, "My Song.Mp3", "R0ADM0"},
          {"仅文件名", [&] { Click("仅文件名单选框"); }, "My Song.Mp3", "R0ADM0"},
          {"区分大小写 unticked", [&] { Click("区分大小写选择框"); }, "My Song.Mp3", "R0ADM0"},
          {"replacement emptied", [&] { Retype("替换为编辑框", ""); }, "My Song.Mp3", "RADM"},
      });
}

TEST_F(TextRulePagesTest, EveryInsertControlPreviewsWithTheInsertRule) {
  // Trace: position 3 puts "X" after two characters, as in "MyX" and "REXADME"; README has no
  // extension, so extension text makes ".e"; with "保持一致" ticked, the extension text follows the
  // name text.
  Run(MainWindow::InsertTab,
      {
          {"page chosen", {}, "My Song.Mp3", "README"},
          {"name text typed", [&] { Type("插入到文件名的字符编辑框", "X"); }, "XMy Song.Mp3", "XREADME"},
          {"name position", [&] { Retype("插入文件名位置编辑框", "3"); }, "MyX Song.Mp3", "REXADME"},
          {"文件名尾", [&] { Click("插入文件名尾单选框"); }, "My SongX.Mp3", "READMEX"},
          {"extension text typed", [&] { Type("插入到扩展名的字符编辑框", "e"); }, "My SongX.eMp3", "READMEX.e"},
          {"extension position", [&] { Retype("插入扩展名位置编辑框", "2"); }, "My SongX.Mep3", "READMEX.e"},
          {"扩展名尾", [&] { Click("插入扩展名尾单选框"); }, "My SongX.Mp3e", "READMEX.e"},
          {"插入到第 for the extension", [&] { Click("插入扩展名位置单选框"); }, "My SongX.Mep3", "READMEX.e"},
          {"插入到第 for the name", [&] { Click("插入文件名位置单选框"); }, "MyX Song.Mep3", "REXADME.e"},
          {"保持一致 ticked", [&] { Click("保持一致选择框"); }, "MyX Song.MXp3", "REXADME.X"},
          {"name text with 保持一致", [&] { Type("插入到文件名的字符编辑框", "y"); }, "MyXy Song.MXyp3", "REXyADME.Xy"},
          {"extension position emptied", [&] { Retype("插入扩展名位置编辑框", ""); }, "MyXy SongXy.Mp3", "REXyADME.Xy"},
      });
}

TEST_F(TextRulePagesTest, EveryCaseControlPreviewsWithTheCaseRule) {
  // The page opens with both parts in upper case, so its first preview is "MY SONG.MP3"; "首字母小写"
  // on "README" gives "rEADME", and under "半角转全角" the dot stays half-width in the expected name.
  Run(MainWindow::CaseTab, {
                               {"page chosen", {}, "MY SONG.MP3", "README"},
                               {"文件名全部小写", [&] { Click("文件名全部小写单选框"); }, "my song.MP3", "readme"},
                               {"扩展名全部小写", [&] { Click("扩展名全部小写单选框"); }, "my song.mp3", "readme"},
                               {"文件名首字母小写", [&] { Click("文件名首字母小写单选框"); }, "my Song.mp3", "rEADME"},
                               {"扩展名首字母大写", [&] { Click("扩展名首字母大写单选框"); }, "my Song.Mp3", "rEADME"},
                               {"文件名首字母大写", [&] { Click("文件名首字母大写单选框"); }, "My Song.Mp3", "README"},
                               {"扩展名首字母小写", [&] { Click("扩展名首字母小写单选框"); }, "My Song.mp3", "README"},
                               {"扩展名全部大写", [&] { Click("扩展名全部大写单选框"); }, "My Song.MP3", "README"},
                               {"文件名全部大写", [&] { Click("文件名全部大写单选框"); }, "MY SONG.MP3", "README"},
                               {"文件名不变", [&] { Click("文件名大小写不变单选框"); }, "My Song.MP3", "README"},
                               {"扩展名不变", [&] { Click("扩展名大小写不变单选框"); }, "My Song.Mp3", "README"},
                               {"半角转全角", [&] { Width("半角转全角"); }, "Ｍｙ　Ｓｏｎｇ.Ｍｐ３", "ＲＥＡＤＭＥ"},
                               {"全角转半角", [&] { Width("全角转半角"); }, "My Song.Mp3", "README"},
                               {"扩展名全部小写", [&] { Click("扩展名全部小写单选框"); }, "My Song.mp3", "README"},
                               {"宽度不变", [&] { Width("不变"); }, "My Song.mp3", "README"},
                           });
}

TEST_F(TextRulePagesTest, SwitchingPagesPreviewsWithTheNewPagesRule) {
  // Replace removes the space and Insert adds "1-"; each switch must preview with the chosen
  // page's rule alone, never the sum of the pages.
  w().tabs()->setCurrentIndex(MainWindow::ReplaceTab);
  Type("查找内容编辑框", " ");
  w().tabs()->setCurrentIndex(MainWindow::InsertTab);
  Type("插入到文件名的字符编辑框", "1-");
  struct Case {
    int page;
    const char* first;
  } cases[] = {
      {MainWindow::CaseTab, "MY SONG.MP3"},
      {MainWindow::InsertTab, "1-My Song.Mp3"},
      {MainWindow::ReplaceTab, "MySong.Mp3"},
      {MainWindow::CaseTab, "MY SONG.MP3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    MarkStale();
    w().tabs()->setCurrentIndex(c.page);
    EXPECT_EQ(NewName(), QString::fromUtf8(c.first));
  }
}

TEST_F(TextRulePagesTest, AnEndPlaceDisablesItsPositionBoxAndKeepsItsNumber) {
  w().tabs()->setCurrentIndex(MainWindow::InsertTab);
  Type("插入到文件名的字符编辑框", "X");
  Type("插入到扩展名的字符编辑框", "e");
  struct Case {
    const char* position;
    const char* atPosition;
    const char* atEnd;
  } cases[] = {
      {"插入文件名位置编辑框", "插入文件名位置单选框", "插入文件名尾单选框"},
      {"插入扩展名位置编辑框", "插入扩展名位置单选框", "插入扩展名尾单选框"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    // The end radio disables the box but keeps "3", and the position radio enables it again with
    // the same number.
    Retype(c.position, "3");
    Click(c.atEnd);
    EXPECT_FALSE(Box(c.position)->isEnabled());
    EXPECT_EQ(Box(c.position)->text(), "3");
    Type(c.position, "9");  // a disabled box takes no typing
    EXPECT_EQ(Box(c.position)->text(), "3");
    Click(c.atPosition);
    EXPECT_TRUE(Box(c.position)->isEnabled());
    EXPECT_EQ(Box(c.position)->text(), "3");
  }
  // Both position radios are back on, with "3": the extension "Mp3" becomes "Mpe3", after its
  // first two characters.
  EXPECT_EQ(NewName(), QString::fromUtf8("MyX Song.Mpe3"));
}

TEST_F(TextRulePagesTest, KeepConsistentCopiesAtOnceAndKeepsCopying) {
  w().tabs()->setCurrentIndex(MainWindow::InsertTab);
  QLineEdit* name = Box("插入到文件名的字符编辑框");
  QLineEdit* ext = Box("插入到扩展名的字符编辑框");
  auto* label = Find<QLabel>("插入扩展名标签");
  Type("插入到文件名的字符编辑框", "ab");
  Type("插入到扩展名的字符编辑框", "old");

  MarkStale();
  // Ticking copies the name text into the extension box at once, disables that box, greys its
  // label and previews.
  Click("保持一致选择框");
  EXPECT_EQ(ext->text(), "ab");
  EXPECT_FALSE(ext->isEnabled());
  EXPECT_TRUE(IsGreyed(label));
  EXPECT_EQ(NewName(), "abMy Song.abMp3");

  Type("插入到文件名的字符编辑框", "c");
  EXPECT_EQ(ext->text(), "abc");
  EXPECT_EQ(NewName(), "abcMy Song.abcMp3");
  // Clearing the name box empties the copy too, so both inserts vanish from the preview.
  name->clear();
  EXPECT_EQ(ext->text(), "");
  EXPECT_EQ(NewName(), "My Song.Mp3");
  Type("插入到文件名的字符编辑框", "z");

  // Unticked: the extension box keeps its copy, runs no preview, and follows no more.
  MarkStale();
  // Unticking enables the box and keeps "z", but runs no preview, so the cells still read "stale".
  Click("保持一致选择框");
  EXPECT_TRUE(ext->isEnabled());
  EXPECT_FALSE(IsGreyed(label));
  EXPECT_EQ(ext->text(), "z");
  EXPECT_EQ(NewName(), "stale");
  Type("插入到文件名的字符编辑框", "q");
  EXPECT_EQ(ext->text(), "z");
  // The next name change previews again: "zq" goes before the name, while the extension still gets
  // only "z".
  EXPECT_EQ(NewName(), "zqMy Song.zMp3");
}

TEST_F(TextRulePagesTest, PagesStartInTheirDesignState) {
  w().tabs()->setCurrentIndex(MainWindow::InsertTab);
  EXPECT_FALSE(Find<QAbstractButton>("保持一致选择框")->isChecked());
  EXPECT_FALSE(IsGreyed(Find<QLabel>("插入扩展名标签")));
  // These radio buttons are checked when the window opens.
  for (const char* checked : {"仅文件名单选框", "插入文件名位置单选框", "插入扩展名位置单选框", "文件名全部大写单选框",
                              "扩展名全部大写单选框"})
    EXPECT_TRUE(Find<QAbstractButton>(checked)->isChecked()) << checked;
  EXPECT_FALSE(Find<QAbstractButton>("区分大小写选择框")->isChecked());
  // Nothing typed yet: the insert page leaves every name as it is.
  EXPECT_EQ(NewName(), "My Song.Mp3");
  EXPECT_EQ(NewName(1), "README");
}

}  // namespace
}  // namespace velkaro::test
