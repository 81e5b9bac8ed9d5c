// Every control of the five rule pages, as the window opens.
#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "app/general_page.h"
#include "app/rule_page.h"
#include "app/step_edit.h"
#include "window_fixture.h"

namespace velkaro::test {
namespace {

using RulePagesTest = WindowTest;

// Table-driven check of each line edit on the rule pages: which tab holds it, its starting text,
// its maxLength and whether it starts enabled.
TEST_F(RulePagesTest, BoxesStartWithTheirTextsAndLimits) {
  struct BoxCase {
    int page;
    const char* name;
    const char* text;
    int maxLength;  // 32767: no limit
    bool enabled;
  };
  // The extension boxes start disabled because the general scope starts on file name only.
  const BoxCase boxes[] = {
      {0, "起始量编辑框", "0", 8, true},
      {0, "增量编辑框", "1", 6, true},
      {0, "文件名前缀编辑框", "", 32767, true},
      {0, "文件名编辑框", "", 32767, true},
      {0, "文件名位数调节编辑框", "1", 3, true},
      {0, "文件名后缀编辑框", "", 32767, true},
      {0, "扩展名前缀编辑框", "", 32767, false},
      {0, "新扩展名编辑框", "", 32767, false},
      {0, "扩展名位数调节编辑框", "", 3, false},
      {0, "扩展名后缀编辑框", "", 32767, false},
      {1, "查找内容编辑框", "", 32767, true},
      {1, "替换为编辑框", "", 32767, true},
      {2, "插入到文件名的字符编辑框", "", 32767, true},
      {2, "插入到扩展名的字符编辑框", "", 32767, true},
      {2, "插入文件名位置编辑框", "1", 3, true},
      {2, "插入扩展名位置编辑框", "1", 3, true},
      {4, "MP3命名规则编辑框", "", 32767, true},  // limited in bytes by a validator
      {4, "参照编辑框", "", 32767, true},
  };
  // SCOPED_TRACE tags each failure with the box name; a failed ASSERT_NE ends the whole test, not
  // just this entry.
  for (const BoxCase& b : boxes) {
    SCOPED_TRACE(b.name);
    QLineEdit* box = Box(b.name);
    ASSERT_NE(box, nullptr);
    // isAncestorOf proves the box lies on the given tab page, not merely somewhere in the window.
    EXPECT_TRUE(w().tabs()->widget(b.page)->isAncestorOf(box));
    EXPECT_EQ(box->text(), QString::fromUtf8(b.text));
    EXPECT_EQ(box->maxLength(), b.maxLength);
    EXPECT_EQ(box->isEnabled(), b.enabled);
  }
  EXPECT_TRUE(Box("参照编辑框")->isReadOnly());
  // The new extension box draws its text in red (255, 0, 0).
  EXPECT_EQ(Box("新扩展名编辑框")->palette().color(QPalette::Text), QColor(255, 0, 0));
}

// Table-driven check of each radio, check box and push button: its page, caption and checked
// state, then the combo boxes, the group boxes and the labels.
TEST_F(RulePagesTest, ButtonsStartWithTheirTextsAndChoices) {
  struct Button {
    int page;
    const char* name;
    const char* text;
    bool checked;
  };
  const Button buttons[] = {
      {0, "常规文件名单选框", "文件名", true},
      {0, "常规扩展名单选框", "扩展名", false},
      {0, "常规全部单选框", "全部", false},
      {0, "常规清空按钮", "清空", false},
      {1, "区分大小写选择框", "区分大小写", false},
      {1, "仅文件名单选框", "仅文件名", true},
      {1, "仅扩展名单选框", "仅扩展名", false},
      {1, "替换删除全部单选框", "全部", false},
      {2, "保持一致选择框", "保持一致", false},
      {2, "插入文件名位置单选框", "插入到第", true},
      {2, "插入文件名尾单选框", "文件名尾", false},
      {2, "插入扩展名位置单选框", "插入到第", true},
      {2, "插入扩展名尾单选框", "扩展名尾", false},
      {3, "文件名全部大写单选框", "全部大写", true},
      {3, "文件名全部小写单选框", "全部小写", false},
      {3, "文件名首字母大写单选框", "首字母大写", false},
      {3, "文件名首字母小写单选框", "首字母小写", false},
      {3, "扩展名全部大写单选框", "全部大写", true},
      {3, "扩展名全部小写单选框", "全部小写", false},
      {3, "扩展名首字母大写单选框", "首字母大写", false},
      {3, "扩展名首字母小写单选框", "首字母小写", false},
      {3, "文件名大小写不变单选框", "不变", false},
      {3, "扩展名大小写不变单选框", "不变", false},
      {4, "V1优先单选框", "ID3v1.x优先", false},
      {4, "V2优先单选框", "ID3v2.x优先", true},
      {4, "艺术家超级按钮", "#1-艺术家", false},
      {4, "歌曲名超级按钮", "#2-歌曲名", false},
      {4, "专辑超级按钮", "#3-专辑", false},
      {4, "音轨超级按钮", "#4-音轨", false},
      {4, "年代超级按钮", "#5-年代", false},
      {4, "流派超级按钮", "#6-流派", false},
  };
  for (const Button& b : buttons) {
    SCOPED_TRACE(b.name);
    auto* button = Find<QAbstractButton>(b.name);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(w().tabs()->widget(b.page)->isAncestorOf(button));
    EXPECT_EQ(button->text(), QString::fromUtf8(b.text));
    EXPECT_EQ(button->isChecked(), b.checked);
  }
  // The six tag buttons carry a tag property counting up from 51: 艺术家 is 51 and 流派 is 56.
  for (int i = 0; i < 6; ++i) {
    const char* names[] = {"艺术家超级按钮", "歌曲名超级按钮", "专辑超级按钮",
                           "音轨超级按钮",   "年代超级按钮",   "流派超级按钮"};
    EXPECT_EQ(Find<QPushButton>(names[i])->property("tag").toString(), QString::number(51 + i));
  }
  auto* width = Find<QComboBox>("全角半角组合框");
  ASSERT_NE(width, nullptr);
  EXPECT_TRUE(w().tabs()->widget(3)->isAncestorOf(width));
  QStringList widths;
  for (int i = 0; i < width->count(); ++i) widths << width->itemText(i);
  EXPECT_EQ(widths, (QStringList{"不变", "全角转半角", "半角转全角"}));
  EXPECT_EQ(width->currentIndex(), 0);
  auto* presets = Find<QComboBox>("预定义方案组合框");
  ASSERT_EQ(presets->count(), 4);
  EXPECT_EQ(presets->itemText(3), "艺术家-专辑-年代-歌曲名-音轨");
  // The preset combo starts with no item chosen, index -1.
  EXPECT_EQ(presets->currentIndex(), -1);
  // Group boxes and labels are only checked to exist.
  for (const char* group : {"文件名分组框", "扩展名分组框", "删除分组框", "分组框6", "分组框7"})
    EXPECT_NE(Find<QGroupBox>(group), nullptr) << group;
  for (const char* label : {"前缀1标签", "文件名标签", "文件名位数调节标签", "后缀1标签", "前缀2标签", "新扩展名标签",
                            "扩展名位数标签", "后缀2标签", "插入扩展名标签"})
    EXPECT_NE(Find<QLabel>(label), nullptr) << label;
}

// Keys are typed with keyClicks, so each box's validator and maxLength filter them one by one as
// they would for a user.
TEST_F(RulePagesTest, NumberBoxesTakeOnlyWhatTheyMayHold) {
  struct Case {
    const char* box;
    const char* typed;
    const char* shown;
  };
  // For example, typing 300 into the digits box: 3 and 30 are accepted, and the last 0 would make
  // 300, above 255, so it is dropped and 30 stays.
  const Case cases[] = {
      {"起始量编辑框", "123456789", "12345678"},  // 8 characters at most
      {"起始量编辑框", "-5x", "5"},               // digits only
      {"增量编辑框", "-3", "-3"},                 // an integer, negative too
      {"增量编辑框", "1234567", "123456"},
      {"文件名位数调节编辑框", "300", "30"},  // 0 to 255
      {"文件名位数调节编辑框", "255", "255"},
      {"扩展名位数调节编辑框", "-12", "-12"},
      {"插入文件名位置编辑框", "256", "25"},
  };
  // Scope All enables the extension boxes, which otherwise start disabled and would not take keys.
  w().generalPage()->ApplyScope(GeneralScope::All);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.box << " <- " << c.typed);
    QLineEdit* box = Box(c.box);
    box->clear();
    QTest::keyClicks(box, QString::fromUtf8(c.typed));
    EXPECT_EQ(box->text(), QString::fromUtf8(c.shown));
  }
}

// Up and Down step the number and stop at the ends of each box's range; an empty box steps up to
// 1.
TEST_F(RulePagesTest, UpDownStepsWithinItsRange) {
  struct Case {
    const char* box;
    const char* start;
    Qt::Key key;
    const char* after;
  };
  const Case cases[] = {
      {"文件名位数调节编辑框", "1", Qt::Key_Up, "2"},
      {"文件名位数调节编辑框", "1", Qt::Key_Down, "1"},  // 1 to 255
      {"文件名位数调节编辑框", "255", Qt::Key_Up, "255"},
      {"起始量编辑框", "9999", Qt::Key_Up, "9999"},  // 0 to 9999
      {"起始量编辑框", "", Qt::Key_Up, "1"},
      {"增量编辑框", "1", Qt::Key_Down, "1"},         // 1 to 9999
      {"扩展名位数调节编辑框", "", Qt::Key_Up, "1"},  // 0 to 100
      {"扩展名位数调节编辑框", "100", Qt::Key_Up, "100"},
      {"插入扩展名位置编辑框", "7", Qt::Key_Down, "6"},
  };
  // As above, scope All is needed so the extension boxes react to keys.
  w().generalPage()->ApplyScope(GeneralScope::All);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.box << " " << c.start);
    QLineEdit* box = Box(c.box);
    box->setText(QString::fromUtf8(c.start));
    QTest::keyClick(box, c.key);
    EXPECT_EQ(box->text(), QString::fromUtf8(c.after));
  }
}

// Each general-scope radio enables the boxes of its part and greys the captions of the other; the
// start and step boxes and the clear button stay on in every scope.
TEST_F(RulePagesTest, GeneralScopeGreysAndDisablesTheOtherPart) {
  const char* nameBoxes[] = {"文件名前缀编辑框", "文件名编辑框", "文件名位数调节编辑框", "文件名后缀编辑框"};
  const char* extBoxes[] = {"扩展名前缀编辑框", "新扩展名编辑框", "扩展名位数调节编辑框", "扩展名后缀编辑框"};
  const char* nameCaptions[] = {"文件名分组框", "前缀1标签", "文件名标签", "文件名位数调节标签", "后缀1标签"};
  const char* extCaptions[] = {"扩展名分组框", "前缀2标签", "新扩展名标签", "扩展名位数标签", "后缀2标签"};
  struct Case {
    const char* radio;
    bool nameOn, extOn;
  };
  const Case cases[] = {
      {"常规扩展名单选框", false, true}, {"常规全部单选框", true, true}, {"常规文件名单选框", true, false}};
  // The window is shown so the mouse clicks reach visible radios.
  w().show();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.radio);
    QTest::mouseClick(Find<QAbstractButton>(c.radio), Qt::LeftButton);
    for (const char* b : nameBoxes) EXPECT_EQ(Box(b)->isEnabled(), c.nameOn) << b;
    for (const char* b : extBoxes) EXPECT_EQ(Box(b)->isEnabled(), c.extOn) << b;
    // Captions are disabled by greying (IsGreyed), not checked through isEnabled like the boxes.
    for (const char* l : nameCaptions) EXPECT_EQ(IsGreyed(Find(l)), !c.nameOn) << l;
    for (const char* l : extCaptions) EXPECT_EQ(IsGreyed(Find(l)), !c.extOn) << l;
    for (const char* b : {"起始量编辑框", "增量编辑框"}) EXPECT_TRUE(Box(b)->isEnabled());
    EXPECT_TRUE(Find("常规清空按钮")->isEnabled());
  }
}

}  // namespace
}  // namespace velkaro::test
