/*
 * Builds the settings dialog's controls, loads them from the settings record, and keeps working
 * copies of the two colours and the font in members until the user stores them. Each user change
 * to a control ends in ApplyEnable, which compares Pending (the record as the controls would write
 * it) with the record itself and enables 应用 only on a difference. 应用 and 确定 both go through Store
 * and then the applySettings callback, while 取消 rejects without touching the record. The
 * constructor must run Build, then Fill, then EnableState, because Fill needs the widgets and
 * EnableState reads the check states that Fill sets.
 */
#include "app/settings_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <utility>

#include "app/fixed_dialog.h"
#include "app/preview_count_box.h"
#include "platform/window/qt_text.h"
#include "platform/window/wait_cursor.h"
#include "text/numbers.h"

namespace velkaro {
namespace {

// Turning auto-default off on every button leaves 确定, made default in Build, as the only button
// that Enter presses.
QPushButton* NamedButton(const char* name, const QString& text, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QString::fromUtf8(name));
  button->setAutoDefault(false);
  return button;
}

}  // namespace

SettingsWindow::SettingsWindow(AppSettings& settings, Dialogs& dialogs, std::function<void()> applySettings,
                               QWidget* parent)
    : QDialog(parent), settings_(settings), dialogs_(dialogs), applySettings_(std::move(applySettings)) {
  setObjectName("SettingsWindow");
  setWindowTitle(QStringLiteral("设置"));
  setModal(true);
  Build();
  Fill();
  // setChecked in Fill emits no clicked signal, so the enabled states of the preview controls are
  // set here once rather than by the click handlers.
  EnableState();
  // Whatever the signals fired during Fill did to 应用, the window now matches the record, so 应用
  // starts disabled.
  applyButton_->setEnabled(false);
}

void SettingsWindow::Build() {
  automaticPreview_ = new QCheckBox(QStringLiteral("自动预览"), this);
  automaticPreview_->setObjectName(QStringLiteral("自动预览选择框"));

  auto* group = new QGroupBox(this);
  group->setObjectName(QStringLiteral("分组框1"));
  previewSome_ = new QRadioButton(QStringLiteral("预览的项目数："), group);
  previewSome_->setObjectName(QStringLiteral("预览指定数量单选框"));
  previewCount_ = new PreviewCountBox(group);
  previewCount_->setObjectName(QStringLiteral("预览数量编辑框"));
  previewCount_->setFixedWidth(64);
  previewCount_->setAccessibleName(QStringLiteral("预览的项目数"));
  previewAll_ = new QRadioButton(QStringLiteral("预览全部"), group);
  previewAll_->setObjectName(QStringLiteral("预览全部单选框"));
  auto* groupLayout = new QGridLayout(group);
  groupLayout->addWidget(previewSome_, 0, 0);
  groupLayout->addWidget(previewCount_, 0, 1);
  groupLayout->addWidget(previewAll_, 1, 0, 1, 2);

  // Old players wrote tags in their own code page without saying which; the
  // automatic reading guesses per text, a choice here overrides it.
  tagTextCodePage_ = new QComboBox(this);
  tagTextCodePage_->setObjectName(QStringLiteral("标签文字编码组合框"));
  // Items are added in AllCodePages order, which lets Pending map a combo index back to a code
  // page by position.
  for (CodePage page : AllCodePages()) tagTextCodePage_->addItem(ToQString(CodePageLabel(page)));
  auto* tagTextLabel = new QLabel(QStringLiteral("标签文字编码："), this);
  tagTextLabel->setBuddy(tagTextCodePage_);
  tagTextCodePage_->setAccessibleName(QStringLiteral("标签文字编码"));
  tagTextCodePage_->setToolTip(QStringLiteral("MP3 标签中未注明编码的文字（ID3v1、ID3v2 编码 0）按此读取"));
  auto* tagTextRow = new QHBoxLayout;
  tagTextRow->addWidget(tagTextLabel);
  tagTextRow->addWidget(tagTextCodePage_);

  auto* left = new QVBoxLayout;
  left->addWidget(automaticPreview_);
  left->addWidget(group);
  left->addLayout(tagTextRow);
  left->addStretch();

  backgroundPicker_ = NamedButton("超级列表框背景颜色选择器", QString(), this);
  textPicker_ = NamedButton("超级列表框字体颜色选择器", QString(), this);
  fontButton_ = NamedButton("字体按钮", QStringLiteral("字体..."), this);
  // One fixed width keeps the two swatch buttons and the font button aligned in their column.
  for (QPushButton* b : {backgroundPicker_, textPicker_, fontButton_}) b->setFixedWidth(80);
  auto* right = new QGridLayout;
  // Each label names its picker, which shows only a colour.
  const std::pair<const char*, QPushButton*> rows[] = {
      {"预览框背景的颜色", backgroundPicker_}, {"预览框字体的颜色", textPicker_}, {"预览框字体的大小", fontButton_}};
  int row = 0;
  for (auto [text, button] : rows) {
    auto* label = new QLabel(QString::fromUtf8(text), this);
    label->setBuddy(button);
    // The swatch buttons carry no text, so the label's text is also given to each picker as its
    // accessible name.
    button->setAccessibleName(label->text());
    right->addWidget(label, row, 0);
    right->addWidget(button, row, 1);
    ++row;
  }
  // Row 3, below the three pickers, takes the spare height, so the pickers stay at the top of the
  // column.
  right->setRowStretch(3, 1);

  auto* top = new QHBoxLayout;
  top->addLayout(left);
  top->addSpacing(16);
  top->addLayout(right);

  auto* line = new QFrame(this);
  line->setObjectName(QStringLiteral("外形框2"));
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);

  QPushButton* defaults = NamedButton("默认按钮", QStringLiteral("恢复默认"), this);
  QPushButton* ok = NamedButton("确定按钮", QStringLiteral("确定"), this);
  QPushButton* cancel = NamedButton("取消按钮", QStringLiteral("取消"), this);
  applyButton_ = NamedButton("应用按钮", QStringLiteral("应用"), this);
  ok->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (QPushButton* b : {defaults, ok, cancel, applyButton_}) buttons->addWidget(b);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(line);
  layout->addLayout(buttons);
  // SetFixedSize holds the dialog at its layout's size hint, so the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  OfferNoMaximise(this);

  // clicked fires only on user action, never on setChecked, so Fill and Defaults have to update
  // the enabled states and 应用 themselves.
  connect(automaticPreview_, &QCheckBox::clicked, this, [this] {
    EnableState();
    ApplyEnable();
  });
  // The count box follows the radio that was just clicked; EnableState would give the same result
  // from the check states.
  connect(previewAll_, &QRadioButton::clicked, this, [this] {
    ApplyEnable();
    previewCount_->setEnabled(false);
  });
  connect(previewSome_, &QRadioButton::clicked, this, [this] {
    ApplyEnable();
    previewCount_->setEnabled(true);
  });
  // Text changes reach ApplyEnable through OnCountTextChanged, which can skip the one caused by
  // Fill.
  connect(previewCount_, &QSpinBox::textChanged, this, [this] { OnCountTextChanged(); });
  connect(tagTextCodePage_, &QComboBox::currentIndexChanged, this, [this] { ApplyEnable(); });
  connect(backgroundPicker_, &QPushButton::clicked, this, [this] { OnChooseColour(background_, backgroundPicker_); });
  connect(textPicker_, &QPushButton::clicked, this, [this] { OnChooseColour(text_, textPicker_); });
  connect(fontButton_, &QPushButton::clicked, this, [this] { OnFont(); });
  // Defaults only sets controls, and setChecked fires no clicked, so the enabled states and 应用 are
  // brought up to date here.
  connect(defaults, &QPushButton::clicked, this, [this] {
    Defaults();
    EnableState();
    ApplyEnable();
  });
  connect(applyButton_, &QPushButton::clicked, this, [this] { OnApply(); });
  connect(ok, &QPushButton::clicked, this, [this] { OnOk(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void SettingsWindow::Fill() {
  // Only the stored value 1 checks the box; any other value leaves automatic preview off.
  automaticPreview_->setChecked(settings_.automaticPreview == 1);
  previewSome_->setChecked(settings_.previewAll == 0);
  previewAll_->setChecked(settings_.previewAll != 0);
  previewCount_->setValue(settings_.previewCount);
  countChanged_ = true;  // whether or not setValue changed the text, that was Fill's own change
  background_ = settings_.backgroundColour;
  text_ = settings_.textColour;
  ShowColour(backgroundPicker_, background_);
  ShowColour(textPicker_, text_);
  // font_ keeps bold and italic too, so the font dialog opens with them as stored.
  font_ = FontChoice{settings_.fontName, settings_.fontSize, settings_.bold == 1, settings_.italic == 1};
  tagTextCodePage_->setCurrentIndex(static_cast<int>(settings_.tagTextCodePage));
}

// The count box follows the selected radio button, not the stored preview-all
// flag, so that toggling 自动预览 after switching the radios stays consistent.
void SettingsWindow::EnableState() {
  bool on = automaticPreview_->isChecked();
  previewSome_->setEnabled(on);
  previewAll_->setEnabled(on);
  previewCount_->setEnabled(on && previewSome_->isChecked());
}

void SettingsWindow::Defaults() {
  // Only the controls and the working copies take the values of AppSettings::Defaults; the record
  // stays untouched until 应用 or 确定.
  AppSettings d = AppSettings::Defaults();
  automaticPreview_->setChecked(false);
  // The two radios share their group box, so checking 预览指定数量 unchecks 预览全部.
  previewSome_->setChecked(true);
  previewCount_->setValue(d.previewCount);
  background_ = d.backgroundColour;
  text_ = d.textColour;
  ShowColour(backgroundPicker_, background_);
  ShowColour(textPicker_, text_);
  font_ = FontChoice{d.fontName, d.fontSize, false, false};
  tagTextCodePage_->setCurrentIndex(static_cast<int>(d.tagTextCodePage));
}

AppSettings SettingsWindow::Pending() const {
  // Starting from a copy of the record keeps every field the window has no control for, bold and
  // italic among them, so those fields never make 应用 light up.
  AppSettings s = settings_;
  s.automaticPreview = automaticPreview_->isChecked() ? 1 : 0;
  s.previewAll = previewAll_->isChecked() ? 1 : 0;
  // Read even while the box is disabled; an empty box gives 0.
  s.previewCount = TextToInteger(FromQString(previewCount_->text()));
  s.backgroundColour = background_;
  s.textColour = text_;
  s.fontName = font_.name;
  s.fontSize = font_.size;
  // currentIndex is -1 when the box has no current item; the record's code page is then kept.
  if (tagTextCodePage_->currentIndex() >= 0) s.tagTextCodePage = AllCodePages()[tagTextCodePage_->currentIndex()];
  return s;
}

void SettingsWindow::Store() { settings_ = Pending(); }

void SettingsWindow::ApplyEnable() { applyButton_->setEnabled(!(Pending() == settings_)); }

void SettingsWindow::OnCountTextChanged() {
  // Only a text change that arrives while Fill's setValue runs finds the flag false and is
  // skipped; every later change updates 应用.
  if (countChanged_) ApplyEnable();
  countChanged_ = true;
}

// colour refers to background_ or text_; a cancelled dialog (nullopt) leaves both it and the
// swatch as they were.
void SettingsWindow::OnChooseColour(uint32_t& colour, QPushButton* picker) {
  std::optional<uint32_t> chosen = dialogs_.ChooseColour(colour);
  if (!chosen) return;
  colour = *chosen;
  ShowColour(picker, colour);
  ApplyEnable();
}

// The chosen font waits for 应用 or 确定 like every other field, so that
// 取消 leaves the record as it was. Bold and italic are offered, not stored.
void SettingsWindow::OnFont() {
  std::optional<FontChoice> chosen = dialogs_.ChooseFont(font_);
  if (!chosen) return;
  font_ = *chosen;
  ApplyEnable();
}

void SettingsWindow::OnApply() {
  // Disabled first, because after Store the record equals Pending, which is the state ApplyEnable
  // would give anyway.
  applyButton_->setEnabled(false);
  // The cursor object lives until the function returns, so it covers both Store and the callback.
  WaitCursor wait;
  Store();
  if (applySettings_) applySettings_();
}

void SettingsWindow::OnOk() {
  // An enabled 应用 means the controls differ from the record; when they match, OK closes without
  // storing or calling applySettings.
  if (applyButton_->isEnabled()) {
    Store();
    if (applySettings_) applySettings_();
  }
  accept();
}

void SettingsWindow::ShowColour(QPushButton* picker, uint32_t colour) {
  QPixmap swatch(56, 14);
  swatch.fill(QColor(RedOf(colour), GreenOf(colour), BlueOf(colour)));
  QPainter frame(&swatch);
  frame.setPen(Qt::black);
  // With a one-pixel pen, width-1 and height-1 put the frame on the outermost pixels; using width
  // and height would draw the right and bottom edges outside the pixmap.
  frame.drawRect(0, 0, swatch.width() - 1, swatch.height() - 1);
  frame.end();
  picker->setIcon(QIcon(swatch));
  picker->setIconSize(swatch.size());
  // Each part becomes two zero-padded hex digits: parts 255, 128 and 0 give #ff8000, and toUpper
  // turns it into #FF8000.
  picker->setToolTip(QString("#%1%2%3")
                         .arg(RedOf(colour), 2, 16, QChar('0'))
                         .arg(GreenOf(colour), 2, 16, QChar('0'))
                         .arg(BlueOf(colour), 2, 16, QChar('0'))
                         .toUpper());
}

}  // namespace velkaro
