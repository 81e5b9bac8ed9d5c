/*
 * Drives the filter dialog through its child widgets, found by object name, and checks both the
 * widgets' states and the effect on a seven-name RenameList. The dialog gets a callback that runs
 * FilterList on the fixture's list. It also gets a ScriptedDialogs object that records message
 * boxes, so tests can count runs and read the messages. Each test clicks or types, presses OK or
 * Cancel, and then checks the list, the run count, the visibility and the dialog's result.
 */
#include "collect/window/filter_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include "platform/codepage.h"
#include "support/list_of.h"
#include "support/scripted_dialogs.h"

namespace velkaro {
namespace {

// Turns a UTF-8 literal into a QString; the object names and captions looked up here are
// non-ASCII.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

std::vector<std::string> OldNames(const RenameList& list) {
  std::vector<std::string> out;
  for (int r = 0; r < list.count(); ++r) out.emplace_back(list.item(r).oldName());
  return out;
}

struct FilterWindowTest : ::testing::Test {
  RenameList list;
  ScriptedDialogs dialogs;
  // runs counts calls to the callback. countAtRun records the list size right after FilterList,
  // showing what the owner sees once the filter has run.
  int runs = 0;
  int countAtRun = -1;
  // The window is declared after list and dialogs, so both exist before it is built with
  // references to them.
  FilterWindow window{[this](const FilterSettings& settings) {
                        const FilterResult r = FilterList(list, settings);
                        ++runs;
                        countAtRun = list.count();
                        return r;
                      },
                      dialogs};

  template <typename W>
  W* Find(const char* name) {
    // Lookup is by object name, and a missing widget is reported together with that name.
    W* w = window.findChild<W*>(U(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  QComboBox* operation() { return Find<QComboBox>("操作方式组合框"); }
  QComboBox* extension() { return Find<QComboBox>("扩展名组合框"); }
  QLineEdit* text() { return Find<QLineEdit>("包含内容编辑框"); }
  QRadioButton* byExtension() { return Find<QRadioButton>("扩展名单选框"); }
  QRadioButton* byText() { return Find<QRadioButton>("包含内容单选框"); }
  QCheckBox* closeAfter() { return Find<QCheckBox>("过滤完成后关闭对话框选择框"); }
  void Ok() { Find<QPushButton>("确定按钮")->click(); }

  void SetUp() override {
    // The names cover an upper-case extension, a double extension, no extension, a match inside a
    // name, and a one-letter extension.
    test::AppendNames(list, {"a.txt", "B.TXT", "a.txt.bak", "readme", "song.mp3", "xabcx.mp3", "ab.c"});
    window.show();
  }
};

TEST_F(FilterWindowTest, OpensWithItsControlsInTheirStartState) {
  EXPECT_EQ(window.windowTitle(), U("过滤设置"));
  EXPECT_EQ(Find<QLabel>("标签1")->text(), U("操作方式："));

  ASSERT_EQ(operation()->count(), 2);
  EXPECT_EQ(operation()->itemText(0), U("删除"));
  EXPECT_EQ(operation()->itemText(1), U("保留"));
  EXPECT_EQ(operation()->currentIndex(), 0);
  EXPECT_TRUE(operation()->isEditable());

  EXPECT_EQ(byExtension()->text(), U("扩展名"));
  EXPECT_TRUE(byExtension()->isChecked());
  EXPECT_EQ(byText()->text(), U("包含内容"));
  EXPECT_FALSE(byText()->isChecked());

  QStringList items;
  for (int i = 0; i < extension()->count(); ++i) items << extension()->itemText(i);
  // The extension box starts with no item picked, so its text stays empty until the user picks or
  // types one.
  EXPECT_EQ(items.join(' '), "txt mp3 jpg bmp gif jpeg wav wma fla swf rm avi htm html doc ppt");
  EXPECT_EQ(extension()->currentIndex(), -1);
  EXPECT_EQ(extension()->currentText(), "");
  EXPECT_TRUE(extension()->isEditable());
  EXPECT_TRUE(extension()->isEnabled());
  EXPECT_EQ(text()->text(), "");
  EXPECT_TRUE(text()->isEnabled());

  EXPECT_EQ(closeAfter()->text(), U("过滤完成后关闭对话框"));
  EXPECT_TRUE(closeAfter()->isChecked());
  EXPECT_EQ(Find<QPushButton>("确定按钮")->text(), U("确定"));
  EXPECT_EQ(Find<QPushButton>("取消按钮")->text(), U("取消"));
}

TEST_F(FilterWindowTest, ModeClicksEnableOnlyTheirOwnBox) {
  byText()->click();
  EXPECT_TRUE(byText()->isChecked());
  EXPECT_FALSE(byExtension()->isChecked());
  EXPECT_FALSE(extension()->isEnabled());
  EXPECT_TRUE(text()->isEnabled());
  byExtension()->click();
  EXPECT_TRUE(extension()->isEnabled());
  EXPECT_FALSE(text()->isEnabled());
}

TEST_F(FilterWindowTest, ChecksShowTheirMessageInOrderAndTouchNothing) {
  auto before = OldNames(list);
  operation()->setEditText("x");  // typed text that names no operation
  // Each press fails a different check in turn: the operation first, then the empty extension,
  // then the empty contained text after the mode switch. None of them runs the filter or closes
  // the window.
  Ok();
  operation()->setCurrentIndex(1);
  Ok();
  byText()->click();
  Ok();
  ASSERT_EQ(dialogs.messages.size(), 3u);
  const char* expected[] = {"请选择操作方式！", "扩展名不能空！", "'包含内容'不能空！"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(dialogs.messages[i].text, Gb(expected[i]));
    EXPECT_EQ(dialogs.messages[i].title, Gb("过滤设置"));
    EXPECT_EQ(dialogs.messages[i].icon, MessageIcon::Exclamation);
    EXPECT_EQ(dialogs.messages[i].buttons, MessageButtons::Ok);
  }
  EXPECT_EQ(OldNames(list), before);
  EXPECT_EQ(runs, 0);
  EXPECT_TRUE(window.isVisible());
}

TEST_F(FilterWindowTest, RemoveByTypedExtensionThenClose) {
  // Typed text counts as the extension, and B.TXT goes too, so matching ignores case. a.txt.bak
  // stays, so only the last extension is compared.
  extension()->setEditText("txt");
  Ok();
  EXPECT_EQ(OldNames(list), (std::vector<std::string>{"a.txt.bak", "readme", "song.mp3", "xabcx.mp3", "ab.c"}));
  EXPECT_EQ(runs, 1);
  // closeAfter is checked by default, so a successful run closes the dialog as accepted.
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(window.result(), QDialog::Accepted);
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(FilterWindowTest, KeepByPickedExtension) {
  operation()->setCurrentIndex(1);
  extension()->setCurrentIndex(1);  // "mp3"
  Ok();
  EXPECT_EQ(OldNames(list), (std::vector<std::string>{"song.mp3", "xabcx.mp3"}));
}

TEST_F(FilterWindowTest, KeepingDottedExtensionEmptiesTheListAndTellsTheOwner) {
  operation()->setCurrentIndex(1);
  // With the leading dot, no name matches as an extension, so keeping the matches empties the
  // list.
  extension()->setEditText(".txt");
  Ok();
  EXPECT_EQ(list.count(), 0);
  EXPECT_EQ(list.rowCount(), 0);
  EXPECT_EQ(runs, 1);
  // countAtRun of 0 shows the list was already empty when the callback finished.
  EXPECT_EQ(countAtRun, 0);
}

TEST_F(FilterWindowTest, StaysOpenWithoutCloseAfterAndRunsAgainOnTheFilteredList) {
  // Unchecking closeAfter keeps the dialog open, so the second run filters whatever the first one
  // left.
  closeAfter()->click();
  byText()->click();
  // Deleting by the contained text ABC removes xabcx.mp3, so this match ignores case as well.
  text()->setText("ABC");
  Ok();
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(OldNames(list), (std::vector<std::string>{"a.txt", "B.TXT", "a.txt.bak", "readme", "song.mp3", "ab.c"}));
  operation()->setCurrentIndex(1);
  // Keeping the names that contain mp3 out of the six left leaves only song.mp3.
  text()->setText("mp3");
  Ok();
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(OldNames(list), (std::vector<std::string>{"song.mp3"}));
  EXPECT_EQ(runs, 2);
}

TEST_F(FilterWindowTest, ContainedTextTypedInChineseMatchesWholeCharacters) {
  RenameList chinese;
  test::AppendNames(chinese, {"歌曲.mp3", "曲目.txt", "a.txt"});
  // A second window works on its own list, which shows the callback decides which list is
  // filtered.
  FilterWindow w([&](const FilterSettings& settings) { return FilterList(chinese, settings); }, dialogs);
  w.findChild<QRadioButton*>(U("包含内容单选框"))->click();
  w.findChild<QLineEdit*>(U("包含内容编辑框"))->setText(U("曲"));
  w.findChild<QPushButton*>(U("确定按钮"))->click();
  // With the default delete operation, both names holding the typed character go and only a.txt
  // stays.
  EXPECT_EQ(OldNames(chinese), (std::vector<std::string>{"a.txt"}));
}

TEST_F(FilterWindowTest, CancelClosesAndLeavesTheList) {
  extension()->setEditText("txt");
  // Cancel leaves the typed extension unused: no run, all seven rows, and a Rejected result.
  Find<QPushButton>("取消按钮")->click();
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(window.result(), QDialog::Rejected);
  EXPECT_EQ(list.count(), 7);
  EXPECT_EQ(runs, 0);
}

}  // namespace
}  // namespace velkaro
