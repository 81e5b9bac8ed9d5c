/*
 * Drives SettingsWindow over an AppSettings record with scripted dialogs and checks when it writes
 * back to the record and calls the apply callback. Each test builds an Opened helper that owns the
 * record, the dialogs and a counter bumped by the callback, then opens the window and clicks
 * children found by object name. Apply is enabled exactly while the controls differ from the
 * record; Apply stores and calls back, OK does so only if something differs, and Cancel leaves the
 * record. Defaults resets the controls, except the stored font style.
 */
#include "app/settings_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include "support/gb.h"
#include "support/scripted_dialogs.h"

namespace velkaro {
namespace {

// Also remembers where each font dialog started.
struct RecordingDialogs : ScriptedDialogs {
  // The starting font handed to each font dialog call, in call order.
  std::vector<FontChoice> fontStarts;
  // Records the start, then returns whatever the scripted dialogs were told to answer.
  std::optional<FontChoice> ChooseFont(const FontChoice& initial) override {
    fontStarts.push_back(initial);
    return ScriptedDialogs::ChooseFont(initial);
  }
};

// One opening of the settings window over a record, with scripted dialogs
// and a count of ApplySettings calls.
struct Opened {
  // The record the window reads when opened and writes on Apply or OK; tests read it back
  // directly.
  AppSettings settings;
  RecordingDialogs dialogs;
  int applied = 0;
  // Declared last, so the window is destroyed before the record and dialogs it was given.
  std::unique_ptr<SettingsWindow> window;

  explicit Opened(AppSettings start = AppSettings::Defaults()) : settings(std::move(start)) {}

  void Open() {
    // The callback captures this, so it only counts calls while this Opened is alive.
    window = std::make_unique<SettingsWindow>(settings, dialogs, [this] { ++applied; });
    window->show();
  }
  template <typename W>
  W* Find(const char* name) {
    W* w = window->findChild<W*>(QString::fromUtf8(name));
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  void Click(const char* name) { Find<QAbstractButton>(name)->click(); }
  QSpinBox* Count() { return Find<QSpinBox>("预览数量编辑框"); }
  QLineEdit* CountEdit() { return Count()->findChild<QLineEdit*>(); }
  bool ApplyEnabled() { return Find<QPushButton>("应用按钮")->isEnabled(); }
  // Select all and Delete first, so the typed text replaces the old value; an empty text leaves
  // the box empty.
  void TypeCount(const QString& text) {
    Count()->selectAll();
    QTest::keyClick(Count(), Qt::Key_Delete);
    QTest::keyClicks(Count(), text);
  }
};

// A record with preview, colour and font fields all moved away from the defaults, so a stored
// value can be told from a default one.
AppSettings Customised() {
  AppSettings s = AppSettings::Defaults();
  s.automaticPreview = 1;
  s.previewAll = 1;
  s.previewCount = 37;
  s.textColour = 0x0000FF;
  s.backgroundColour = 0xFFFFFF;
  s.fontName = Gb("黑体");
  s.fontSize = 14;
  s.bold = 1;
  s.italic = 1;
  return s;
}

// The defaults with automatic preview on, so that the count box takes input.
AppSettings Typable() {
  AppSettings s = AppSettings::Defaults();
  s.automaticPreview = 1;
  return s;
}

TEST(SettingsWindow, FillsFromTheRecordWithApplyDisabled) {
  Opened o(Customised());
  o.Open();
  EXPECT_EQ(o.window->windowTitle(), QStringLiteral("设置"));
  EXPECT_TRUE(o.Find<QCheckBox>("自动预览选择框")->isChecked());
  EXPECT_TRUE(o.Find<QRadioButton>("预览全部单选框")->isChecked());
  EXPECT_FALSE(o.Find<QRadioButton>("预览指定数量单选框")->isChecked());
  EXPECT_EQ(o.Count()->text(), "37");
  // The count box follows the selected radio, and here 预览全部 is selected.
  EXPECT_FALSE(o.Count()->isEnabled());  // preview all is selected
  EXPECT_FALSE(o.ApplyEnabled());
  EXPECT_EQ(o.Find<QPushButton>("字体按钮")->text(), QStringLiteral("字体..."));

  // The font dialog starts from the stored font, style included.
  o.Click("字体按钮");
  ASSERT_EQ(o.dialogs.fontStarts.size(), 1u);
  EXPECT_EQ(o.dialogs.fontStarts[0].name, Gb("黑体"));
  EXPECT_EQ(o.dialogs.fontStarts[0].size, 14);
  EXPECT_TRUE(o.dialogs.fontStarts[0].bold);
  EXPECT_TRUE(o.dialogs.fontStarts[0].italic);
}

TEST(SettingsWindow, TagTextCodePageIsChosenFromTheList) {
  AppSettings big5 = AppSettings::Defaults();
  big5.tagTextCodePage = CodePage::Big5;
  Opened o(big5);
  o.Open();
  auto* box = o.Find<QComboBox>("标签文字编码组合框");
  ASSERT_NE(box, nullptr);
  // One entry per code page; entry 0 is Auto, shown as 自动.
  ASSERT_EQ(box->count(), static_cast<int>(AllCodePages().size()));
  EXPECT_EQ(box->itemText(0), QStringLiteral("自动"));
  EXPECT_EQ(box->currentText(), QStringLiteral("Big5"));
  EXPECT_FALSE(o.ApplyEnabled());
  box->setCurrentIndex(box->findText(QStringLiteral("Shift-JIS")));
  EXPECT_TRUE(o.ApplyEnabled());
  o.Click("应用按钮");
  EXPECT_EQ(o.settings.tagTextCodePage, CodePage::ShiftJis);
  EXPECT_EQ(o.applied, 1);
  // Defaults puts the combo back on Auto, and OK then stores it.
  o.Click("默认按钮");
  EXPECT_EQ(box->currentText(), QStringLiteral("自动"));
  o.Click("确定按钮");
  EXPECT_EQ(o.settings.tagTextCodePage, CodePage::Auto);
}

TEST(SettingsWindow, OkWithoutChangesStoresNothingAndDoesNotApply) {
  // Each pass copies its starting record, so the comparison after OK is against an unchanged copy.
  for (AppSettings start : {AppSettings::Defaults(), Customised()}) {
    Opened o(start);
    o.Open();
    o.Click("确定按钮");
    EXPECT_EQ(o.settings, start);
    EXPECT_EQ(o.applied, 0);
    EXPECT_FALSE(o.window->isVisible());
  }
}

TEST(SettingsWindow, ApplyThenOkStoresOnce) {
  Opened o;
  o.dialogs.colours = {0x123456};
  o.Open();
  o.Click("超级列表框背景颜色选择器");
  EXPECT_TRUE(o.ApplyEnabled());
  o.Click("应用按钮");
  EXPECT_EQ(o.settings.backgroundColour, 0x123456u);
  EXPECT_EQ(o.applied, 1);
  // After Apply the controls match the record again, so Apply turns off and the following OK has
  // nothing to store.
  EXPECT_FALSE(o.ApplyEnabled());
  o.Click("确定按钮");
  EXPECT_EQ(o.applied, 1);
}

TEST(SettingsWindow, ApplyIsEnabledExactlyWhileSomethingDiffers) {
  Opened o(Typable());
  // The first colour pick returns green; the second returns the stored default, which matches the
  // record again.
  o.dialogs.colours = {0x00FF00, AppSettings::Defaults().textColour};
  o.Open();
  o.Click("超级列表框字体颜色选择器");
  EXPECT_TRUE(o.ApplyEnabled());
  o.Click("超级列表框字体颜色选择器");  // back to the stored colour
  EXPECT_FALSE(o.ApplyEnabled());

  o.TypeCount("11");
  EXPECT_TRUE(o.ApplyEnabled());
  // 10 matches the stored default count, so nothing differs any more.
  o.TypeCount("10");
  EXPECT_FALSE(o.ApplyEnabled());

  o.Click("自动预览选择框");
  EXPECT_TRUE(o.ApplyEnabled());
  o.Click("自动预览选择框");
  EXPECT_FALSE(o.ApplyEnabled());
}

TEST(SettingsWindow, CancelledDialogsChangeNothing) {
  Opened o;  // scripted dialogs answer "cancel" by default
  o.Open();
  o.Click("超级列表框背景颜色选择器");
  o.Click("字体按钮");
  // Each dialog was opened once, and its cancelled answer changed no control.
  EXPECT_EQ(o.dialogs.colourCalls, 1);
  EXPECT_EQ(o.dialogs.fontCalls, 1);
  EXPECT_FALSE(o.ApplyEnabled());
}

TEST(SettingsWindow, DefaultsThenCancelLeavesTheRecord) {
  Opened o(Customised());
  o.Open();
  o.Click("默认按钮");
  EXPECT_TRUE(o.ApplyEnabled());
  EXPECT_FALSE(o.Find<QCheckBox>("自动预览选择框")->isChecked());
  o.Click("取消按钮");
  EXPECT_EQ(o.settings, Customised());
  EXPECT_EQ(o.applied, 0);
}

TEST(SettingsWindow, DefaultsThenOkStoresDefaultsButKeepsTheStyle) {
  Opened o(Customised());
  o.Open();
  o.Click("默认按钮");
  o.Click("确定按钮");
  AppSettings expected = AppSettings::Defaults();
  // Defaults leaves bold and italic as they were, so Customised's style survives OK.
  expected.bold = 1;
  expected.italic = 1;
  EXPECT_EQ(o.settings, expected);
  // 8429696 is 0x80A080; read with red in the low byte, it is (128, 160, 128), the list background
  // the window opens with by default.
  EXPECT_EQ(o.settings.backgroundColour, 8429696u);
  EXPECT_EQ(o.settings.textColour, 8388608u);
  EXPECT_EQ(o.settings.fontName, Gb("宋体"));
  EXPECT_EQ(o.applied, 1);
}

TEST(SettingsWindow, ApplyStoresTheCountAndRadiosEvenWithAutomaticPreviewOff) {
  AppSettings start = Customised();
  start.automaticPreview = 0;
  start.previewAll = 0;
  Opened o(start);
  o.Open();
  EXPECT_FALSE(o.Count()->isEnabled());
  EXPECT_FALSE(o.Find<QRadioButton>("预览全部单选框")->isEnabled());
  // Disabled to the user, but still what Store reads.
  o.Find<QRadioButton>("预览全部单选框")->setChecked(true);
  o.Count()->setValue(150);
  ASSERT_TRUE(o.ApplyEnabled());
  o.Click("应用按钮");
  EXPECT_EQ(o.settings.automaticPreview, 0);
  EXPECT_EQ(o.settings.previewAll, 1);
  EXPECT_EQ(o.settings.previewCount, 150);
  EXPECT_EQ(o.applied, 1);
}

TEST(SettingsWindow, AnEmptyCountStoresZero) {
  Opened o(Customised());
  o.Open();
  // Choosing the count radio is what makes previewAll store 0.
  o.Click("预览指定数量单选框");
  o.TypeCount("");
  EXPECT_TRUE(o.ApplyEnabled());
  o.Click("应用按钮");
  EXPECT_EQ(o.settings.previewCount, 0);
  EXPECT_EQ(o.settings.previewAll, 0);
}

TEST(SettingsWindow, CountBoxTakesAtMostThreeDigitsAndStepsWithinOneToTwoHundred) {
  Opened o(Typable());
  o.Open();
  struct Case {
    QString typed;
    QString shown;
  } cases[] = {{"1234", "123"}, {"12a", "12"}, {"-5", "5"}, {"999", "999"}};
  for (const Case& c : cases) {
    o.TypeCount(c.typed);
    EXPECT_EQ(o.Count()->text(), c.shown) << c.typed.toStdString();
  }
  // Typing allows up to 999, but a step is clamped to the box range: up from 999 gives 200, and
  // down from empty gives 1.
  o.TypeCount("999");
  o.Count()->stepBy(1);
  EXPECT_EQ(o.Count()->value(), 200);
  o.TypeCount("");
  o.Count()->stepBy(-1);
  EXPECT_EQ(o.Count()->value(), 1);
}

TEST(SettingsWindow, AStoredCountOutsideTheBoxLimitsIsShownAndKept) {
  // -5, 5000 and 0 all lie outside 1 to 200 yet are shown as stored, and an Apply caused by an
  // unrelated colour change keeps them.
  for (int stored : {-5, 5000, 0}) {
    AppSettings start = AppSettings::Defaults();
    start.previewCount = stored;
    Opened o(start);
    o.dialogs.colours = {0x010203};
    o.Open();
    EXPECT_EQ(o.Count()->text(), QString::number(stored));
    EXPECT_FALSE(o.ApplyEnabled());
    o.Click("超级列表框背景颜色选择器");
    o.Click("应用按钮");
    EXPECT_EQ(o.settings.previewCount, stored);
  }
}

TEST(SettingsWindow, TheFirstTypedCountEnablesApplyWhenTheStoredCountIsZero) {
  AppSettings start = Typable();
  start.previewCount = 0;
  Opened o(start);
  o.Open();
  // With a stored 0 the box starts showing 0, so the first typed digit already differs.
  o.TypeCount("7");
  EXPECT_TRUE(o.ApplyEnabled());
}

TEST(SettingsWindow, TheChosenFontWaitsForApplyOrOk) {
  FontChoice chosen{Gb("黑体"), 16, true, false};
  {
    Opened o;
    o.dialogs.fonts = {chosen};
    o.Open();
    o.Click("字体按钮");
    EXPECT_TRUE(o.ApplyEnabled());
    EXPECT_EQ(o.settings.fontName, Gb("宋体"));  // not yet
    o.Click("取消按钮");
    EXPECT_EQ(o.settings, AppSettings::Defaults());
  }
  {
    Opened o;
    o.dialogs.fonts = {chosen};
    o.Open();
    o.Click("字体按钮");
    o.Click("确定按钮");
    EXPECT_EQ(o.settings.fontName, Gb("黑体"));
    EXPECT_EQ(o.settings.fontSize, 16);
    // Cancel throws away a chosen font; OK stores its name and size and calls back once.
    EXPECT_EQ(o.settings.bold, 0);  // the style is offered, not stored
    EXPECT_EQ(o.applied, 1);
  }
  {
    // 恢复默认 resets where the font dialog starts, style included.
    Opened o(Customised());
    o.Open();
    o.Click("默认按钮");
    o.Click("字体按钮");
    ASSERT_EQ(o.dialogs.fontStarts.size(), 1u);
    EXPECT_EQ(o.dialogs.fontStarts[0].name, Gb("宋体"));
    EXPECT_EQ(o.dialogs.fontStarts[0].size, 10);
    EXPECT_FALSE(o.dialogs.fontStarts[0].bold);
  }
}

TEST(SettingsWindow, TheCountBoxFollowsTheSelectedRadio) {
  Opened o(Typable());
  o.Open();
  EXPECT_TRUE(o.Count()->isEnabled());
  o.Click("预览全部单选框");
  EXPECT_FALSE(o.Count()->isEnabled());
  // Toggling 自动预览 keeps the box with the radio now selected, not with the record.
  o.Click("自动预览选择框");
  // With 自动预览 toggled, the radios are disabled too, and the count box stays off because 预览全部 is
  // still selected.
  EXPECT_FALSE(o.Count()->isEnabled());
  EXPECT_FALSE(o.Find<QRadioButton>("预览指定数量单选框")->isEnabled());
  o.Click("自动预览选择框");
  EXPECT_FALSE(o.Count()->isEnabled());
  o.Click("预览指定数量单选框");
  EXPECT_TRUE(o.Count()->isEnabled());
}

}  // namespace
}  // namespace velkaro

namespace velkaro {
namespace {

TEST(SettingsWindowLayout, BoxesAndPickersAreNamedAndTheWindowCannotBeMaximised) {
  Opened o;
  o.Open();
  EXPECT_FALSE(o.Count()->accessibleName().isEmpty());
  // Buttons without a caption, such as the colour pickers, must still carry an accessible name.
  for (QPushButton* b : o.window->findChildren<QPushButton*>()) {
    if (b->text().isEmpty()) {
      EXPECT_FALSE(b->accessibleName().isEmpty()) << b->objectName().toStdString();
    }
  }
  // The maximise button hint is absent from the window flags.
  EXPECT_FALSE(o.window->windowFlags() & Qt::WindowMaximizeButtonHint);
}

}  // namespace
}  // namespace velkaro
