/*
 * Shows a file's ID3v1 and ID3v2 tags in two groups of boxes and writes back only what the user
 * changed. Load fills the boxes with loading_ set, so the change handlers stay quiet, and then
 * clears the changed flags. After that, each edit, tick, copy or conversion sets v1Changed_ or
 * v2Changed_ and unsaved_. Update turns the changed groups into a request through BuildRequest,
 * writes it with UpdateFileTags and shows the outcome with Report. The genre drop-downs carry
 * genre numbers as item data, and the loaded genres are tracked apart from the selected index.
 */
#include "tags/window/tag_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/codepage.h"
#include "platform/window/byte_limit.h"
#include "platform/window/qt_text.h"
#include "tags/file_error_text.h"
#include "tags/save_backup.h"
#include "tags/file_tags.h"
#include "tags/genre_table.h"
#include "tags/pinyin_sort_plan.h"
#include "tags/tag_convert.h"
#include "text/characters.h"
#include "text/numbers.h"

namespace velkaro {
namespace {

// Builds a QString from a UTF-8 literal; texts held as std::string elsewhere go through ToQString
// instead.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// The track box takes two digits (in the ID3v1 group digits only).
constexpr int kTrackBoxBytes = 2;
// Lines the comment box of each group shows.
constexpr int kCommentLines[] = {2, 3};

void FillGenres(QComboBox* box) {
  for (int i = 0; i < kGenreCount; ++i) {
    // Items go in display order, each carrying its genre number as data, so an item's index is not
    // its genre; GenreDisplayIndex and itemData translate between the two.
    const int genre = GenreAtDisplayIndex(i);
    box->addItem(ToQString(GenreName(genre)), genre);
  }
}

// White while the group is ticked, silver while it is not; the greyed text
// stays dark enough to read on silver.
void SetBackground(QWidget* box, bool white) {
  QPalette p = box->palette();
  p.setColor(QPalette::Base, white ? QColor(255, 255, 255) : QColor(192, 192, 192));
  p.setColor(QPalette::Active, QPalette::Text, QColor(0, 0, 0));
  p.setColor(QPalette::Inactive, QPalette::Text, QColor(0, 0, 0));
  p.setColor(QPalette::Disabled, QPalette::Text, QColor(64, 64, 64));
  box->setPalette(p);
}

QLabel* LabelFor(QWidget* box, const std::string& text, QWidget* parent) {
  auto* label = new QLabel(ToQString(text), parent);
  // The buddy lets the label's shortcut move focus to the box.
  label->setBuddy(box);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return label;
}

// A drop-down that does not ask for the width of its longest genre name.
void MakeNarrow(QComboBox* box) {
  box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  box->setMinimumContentsLength(6);
}

// The fields in the order of their boxes.
std::vector<const TagFieldSpec*> FieldsByBoxPlace() {
  std::vector<const TagFieldSpec*> fields;
  for (const TagFieldSpec& field : TagFields()) fields.push_back(&field);
  // The order of the boxes, and of the rows LayOutGroup builds, follows boxPlace.
  std::sort(fields.begin(), fields.end(), [](auto* a, auto* b) { return a->boxPlace < b->boxPlace; });
  return fields;
}

// A comment box of a few lines at the window's font.
void SizeMemo(QPlainTextEdit* memo, int lines) {
  // Line spacing times the number of lines, plus the frame on both sides and a small margin.
  memo->setFixedHeight(memo->fontMetrics().lineSpacing() * lines + 2 * memo->frameWidth() + 8);
}

}  // namespace

TagWindow::TagWindow(DiskPath diskPath, Gb18030 shownPath, Dialogs& dialogs, QWidget* parent, FileLayer& layer,
                     CodePage reading)
    : QDialog(parent),
      diskPath_(std::move(diskPath)),
      shownPath_(std::move(shownPath)),
      dialogs_(dialogs),
      layer_(layer),
      reading_(reading) {
  setObjectName("TagWindow");
  setWindowTitle(U("MP3标签信息"));

  auto* fileLabel = new QLabel(U("文件："), this);
  fileLabel->setObjectName(U("标签1"));
  path_ = new QLineEdit(this);
  path_->setObjectName(U("MP3文件名编辑框"));
  path_->setReadOnly(true);
  fileLabel->setBuddy(path_);
  // Dark red on a light box; a light red where the desktop's boxes are dark.
  QPalette red = path_->palette();
  // A base colour with a lightness under 128 counts as a dark scheme.
  const bool darkBase = red.color(QPalette::Base).lightness() < 128;
  red.setColor(QPalette::Text, darkBase ? QColor(255, 140, 140) : QColor(128, 0, 0));
  path_->setPalette(red);

  // BuildGroup also sets genre1_ and genre2_, which the connections below and the later handlers
  // use.
  group1_ = BuildGroup(1, v1Check_, v1_);
  group2_ = BuildGroup(2, v2Check_, v2_);

  auto button = [this](const char* name, const char* text) {
    auto* b = new QPushButton(U(text), this);
    b->setObjectName(U(name));
    // Keeps a button from becoming the dialog's default when it takes focus.
    b->setAutoDefault(false);
    return b;
  };
  copyV1ToV2_ = button("v1复制到v2按钮", "ID3v1 复制到 ID3v2");
  copyV2ToV1_ = button("v2复制到v1按钮", "ID3v2 复制到 ID3v1");
  update_ = button("更新按钮", "更新");
  close_ = button("关闭按钮", "关闭");
  // Text without an encoding: the reading shown, and its repair under a chosen code page.
  readingLabel_ = new QLabel(this);
  readingLabel_->setObjectName(U("读取编码标签"));
  convertFrom_ = new QComboBox(this);
  convertFrom_->setObjectName(U("转换编码组合框"));
  convertFrom_->setAccessibleName(U("按此编码读取"));
  for (CodePage page : AllCodePages()) convertFrom_->addItem(ToQString(CodePageLabel(page)));
  // The list index is taken as the code page's enum value here and mapped back through
  // AllCodePages() in OnConvert, so both orders have to agree.
  convertFrom_->setCurrentIndex(static_cast<int>(reading_));
  convert_ = button("转换编码按钮", "转换编码");
  convert_->setToolTip(U("按所选编码重新读取未注明编码的标签文字；按“更新”后改写为 Unicode"));
  convertScript_ = button("简繁转换按钮", "简繁转换");
  convertScript_->setToolTip(U("把已勾选标签的文字字段转换为所选的简体或繁體；按“更新”后写入"));
  // The menu belongs to the button, which shows it on a click; each entry passes its script to
  // OnConvertScript.
  auto* scripts = new QMenu(convertScript_);
  for (ChineseScript script : kChineseScripts) {
    QAction* action = scripts->addAction(U(ChineseScriptLabel(script)));
    action->setObjectName(U(ChineseScriptLabel(script)));
    connect(action, &QAction::triggered, this, [this, script] { OnConvertScript(script); });
  }
  convertScript_->setMenu(scripts);
  pinyinSort_ = button("写入拼音排序按钮", "写入拼音排序");
  pinyinSort_->setToolTip(U("按艺术家、专辑、歌曲名的拼音写入 ID3v2 排序字段（TSOP、TSOA、TSOT）"));

  // Laid out as the original: the path across the top, ID3v1 with the
  // buttons below it on the left, ID3v2 on the right; every part follows the
  // font and the window's size.
  auto* top = new QHBoxLayout;
  top->addWidget(fileLabel);
  top->addWidget(path_, 1);
  // Under the ID3v1 group, where the taller ID3v2 group leaves room.
  readingLabel_->setWordWrap(true);
  auto* convertRow = new QHBoxLayout;
  convertRow->addSpacing(24);
  convertRow->addWidget(convertFrom_, 1);
  convertRow->addWidget(convert_);
  convertRow->addSpacing(24);
  auto* closeRow = new QHBoxLayout;
  closeRow->addWidget(update_);
  closeRow->addWidget(close_);
  auto* left = new QVBoxLayout;
  left->addWidget(group1_);
  left->addWidget(readingLabel_);
  left->addLayout(convertRow);
  left->addStretch(1);
  // The Chinese tools beside the copy buttons: the window stays as small as it was.
  for (auto [copy, chinese] : {std::pair{copyV1ToV2_, convertScript_}, std::pair{copyV2ToV1_, pinyinSort_}}) {
    auto* row = new QHBoxLayout;
    row->addSpacing(24);
    row->addWidget(copy, 1);
    row->addWidget(chinese);
    row->addSpacing(24);
    left->addLayout(row);
  }
  auto* buttons = new QHBoxLayout;
  buttons->addSpacing(24);
  buttons->addLayout(closeRow, 1);
  buttons->addSpacing(24);
  left->addLayout(buttons);
  auto* groups = new QHBoxLayout;
  // The 260 and 280 share the width between the left column and the ID3v2 group.
  groups->addLayout(left, 260);
  groups->addWidget(group2_, 280);
  auto* window = new QVBoxLayout(this);
  window->addLayout(top);
  window->addLayout(groups, 1);
  // Its natural size, as far as the screen holds it.
  QSize size = sizeHint().expandedTo(minimumSizeHint());
  // The window is bounded by the available screen area, but never below its minimum size, so on a
  // small screen it can still be larger than the screen.
  if (const QScreen* shown = (parent ? parent->screen() : screen()))
    size = size.boundedTo(shown->availableSize()).expandedTo(minimumSizeHint());
  resize(size);

  // clicked fires only on the user's click, not on setChecked, so ShowTags and the copy buttons
  // can tick a box without calling OnCheckClicked.
  connect(v1Check_, &QCheckBox::clicked, this, [this] { OnCheckClicked(true); });
  connect(v2Check_, &QCheckBox::clicked, this, [this] { OnCheckClicked(false); });
  // Each line box and plain text box reports edits to its group's change handler; the genre
  // drop-downs fail both casts and are connected below.
  for (auto [boxes, changed] : {std::pair{&v1_, &TagWindow::OnV1Change}, std::pair{&v2_, &TagWindow::OnV2Change}}) {
    for (QWidget* box : *boxes) {
      if (auto* line = qobject_cast<QLineEdit*>(box)) connect(line, &QLineEdit::textChanged, this, changed);
      if (auto* memo = qobject_cast<QPlainTextEdit*>(box)) connect(memo, &QPlainTextEdit::textChanged, this, changed);
    }
  }
  // Typing in the editable ID3v2 genre counts as a change. Index changes in either drop-down go
  // through the selection handlers.
  connect(genre2_, &QComboBox::editTextChanged, this, &TagWindow::OnV2Change);
  connect(genre1_, &QComboBox::currentIndexChanged, this, &TagWindow::OnGenre1Selected);
  connect(genre2_, &QComboBox::currentIndexChanged, this, &TagWindow::OnGenre2Selected);
  connect(copyV2ToV1_, &QPushButton::clicked, this, &TagWindow::CopyV2ToV1);
  connect(copyV1ToV2_, &QPushButton::clicked, this, &TagWindow::CopyV1ToV2);
  connect(update_, &QPushButton::clicked, this, &TagWindow::Update);
  // Closing goes through the overridden reject, which asks about unsaved edits.
  connect(close_, &QPushButton::clicked, this, &QDialog::reject);
  connect(convert_, &QPushButton::clicked, this, &TagWindow::OnConvert);
  connect(pinyinSort_, &QPushButton::clicked, this, &TagWindow::OnPinyinSort);
}

QLineEdit* TagWindow::Box(QWidget* parent, const QString& name, int maxBytes, bool digitsOnly) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  // The validator belongs to its box; a maxBytes of zero or less means no limit.
  if (maxBytes > 0) box->setValidator(new ByteLimitValidator(maxBytes, digitsOnly, box));
  // Wide enough for four digits plus a margin.
  box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 4 + 8);
  return box;
}

// Rows of labelled boxes in the order of their places: the check box and the
// track number on top, the year and the genre side by side, every other field
// on a row of its own.
void TagWindow::LayOutGroup(QGroupBox* group, QCheckBox* check, const FieldBoxes& boxes) {
  auto* grid = new QGridLayout(group);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 2);
  // Row 0 holds the tick box and the track number, so the other fields start at row 1.
  int row = 1;
  for (const TagFieldSpec* field : FieldsByBoxPlace()) {
    QWidget* box = boxes[IndexOf(field->id)];
    if (!box) continue;
    switch (field->value) {
      case FieldValue::Track: {
        box->setMaximumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 12);
        auto* first = new QHBoxLayout;
        first->addWidget(check);
        first->addStretch(1);
        first->addWidget(LabelFor(box, field->label, group));
        first->addWidget(box);
        grid->addLayout(first, 0, 1, 1, 3);
        break;
      }
      case FieldValue::Year:  // the genre follows on the same row
        box->setMaximumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
        // The year does not advance the row, so the genre must come right after it in boxPlace
        // order for the two to share it.
        grid->addWidget(LabelFor(box, field->label, group), row, 0);
        grid->addWidget(box, row, 1);
        break;
      case FieldValue::Genre:
        grid->addWidget(LabelFor(box, field->label, group), row, 2);
        grid->addWidget(box, row, 3);
        ++row;
        break;
      case FieldValue::Lines: {
        QLabel* label = LabelFor(box, field->label, group);
        // A multi-line box has its label at the top instead of centred.
        label->setAlignment(Qt::AlignRight | Qt::AlignTop);
        grid->addWidget(label, row, 0);
        grid->addWidget(box, row, 1, 1, 3);
        ++row;
        break;
      }
      case FieldValue::Line:
        grid->addWidget(LabelFor(box, field->label, group), row, 0);
        grid->addWidget(box, row, 1, 1, 3);
        ++row;
        break;
    }
  }
  // Height beyond what the boxes need stays below them.
  grid->setRowStretch(row, 1);
}

QPlainTextEdit* TagWindow::CommentBox(QWidget* parent, const QString& name, int lines) {
  auto* box = new QPlainTextEdit(parent);
  box->setObjectName(name);
  // The scroll bar always shows, and Tab moves focus instead of inserting a tab.
  box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  box->setTabChangesFocus(true);
  SizeMemo(box, lines);
  return box;
}

// One field's box in the group of a tag kind. The ID3v1 group's boxes take
// no more than the record's field holds.
QWidget* TagWindow::NewFieldBox(QGroupBox* g, const TagFieldSpec& field, int version) {
  const QString name = ToQString(FieldBoxName(field, version));
  const bool v1 = version == 1;
  // ID3v1 boxes are limited to the record's width in bytes; the -1 for ID3v2 means unlimited,
  // because Box adds a validator only for a positive width.
  const int width = v1 ? static_cast<int>(field.id3v1Width) : -1;
  switch (field.value) {
    case FieldValue::Track:
      // The track box takes two bytes in both groups, but only the ID3v1 box is limited to digits.
      return Box(g, name, kTrackBoxBytes, v1);
    case FieldValue::Lines: {
      QPlainTextEdit* box = CommentBox(g, name, kCommentLines[version - 1]);
      // A plain text box takes no validator, so the ID3v1 comment is cut as it is typed; the
      // pointer to programWriting_ lets SetText fill it uncut.
      if (v1) LimitTypedBytes(box, width, &programWriting_);
      return box;
    }
    case FieldValue::Genre: {
      // The ID3v2 genre may be any text; ID3v1 holds a genre of the table.
      auto* box = new QComboBox(g);
      box->setObjectName(name);
      if (!v1) {
        box->setEditable(true);
        // Typed text is not added to the list, so the items stay exactly the genre table.
        box->setInsertPolicy(QComboBox::NoInsert);
      }
      FillGenres(box);
      // The box starts with nothing selected, and the ID3v2 box's edit text is emptied as well.
      box->setCurrentIndex(-1);
      if (!v1) box->setEditText(QString());
      MakeNarrow(box);
      (v1 ? genre1_ : genre2_) = box;
      return box;
    }
    case FieldValue::Year:
    case FieldValue::Line:
    default:
      return Box(g, name, width);
  }
}

// The group of one tag kind with its tick box and a box for each field it
// holds, named by the version's number.
QGroupBox* TagWindow::BuildGroup(int version, QCheckBox*& check, FieldBoxes& boxes) {
  const std::string v = std::to_string(version);
  auto* g = new QGroupBox(U(("ID3v" + v).c_str()), this);
  g->setObjectName(U(("分组框" + v).c_str()));
  check = new QCheckBox(U(("ID3v" + v + " 标签").c_str()), g);
  check->setObjectName(U(("ID3v" + v + "选择框").c_str()));
  for (const TagFieldSpec* field : FieldsByBoxPlace())
    if (version == 2 || field->InId3v1()) boxes[IndexOf(field->id)] = NewFieldBox(g, *field, version);
  LayOutGroup(g, check, boxes);
  return g;
}

void TagWindow::SetText(QLineEdit* box, const std::string& text) {
  box->setText(ToQString(text));
  // Shows the start of a long text rather than its end.
  box->setCursorPosition(0);
}

void TagWindow::SetText(QPlainTextEdit* box, const std::string& text) {
  // The flag is set around setPlainText so LimitTypedBytes leaves the text uncut. It is then
  // restored rather than cleared, so a nested call keeps it set.
  const bool was = programWriting_;
  programWriting_ = true;
  box->setPlainText(ToQString(text));
  programWriting_ = was;
}

void TagWindow::SetText(QWidget* box, const std::string& text) {
  // Other kinds of box, such as the genre drop-downs, are ignored; Text gives them an empty
  // string.
  if (auto* line = qobject_cast<QLineEdit*>(box)) SetText(line, text);
  if (auto* memo = qobject_cast<QPlainTextEdit*>(box)) SetText(memo, text);
}

std::string TagWindow::Text(const QWidget* box) const {
  if (auto* line = qobject_cast<const QLineEdit*>(box)) return FromQString(line->text());
  if (auto* memo = qobject_cast<const QPlainTextEdit*>(box)) return FromQString(memo->toPlainText());
  return {};
}

void TagWindow::ShowFields(const FieldBoxes& boxes, const Id3v1Tag& tag) {
  for (const TagFieldSpec& field : TagFields())
    if (field.InId3v1() && field.value != FieldValue::Genre) SetText(boxes[IndexOf(field.id)], field.Of(tag));
}

Id3v1Tag TagWindow::FieldsOf(const FieldBoxes& boxes) const {
  Id3v1Tag tag;
  for (const TagFieldSpec& field : TagFields())
    if (field.InId3v1() && field.value != FieldValue::Genre) field.Of(tag) = Text(boxes[IndexOf(field.id)]);
  return tag;
}

bool TagWindow::Load() {
  // loading_ keeps the change handlers from counting the filling as an edit.
  loading_ = true;
  SetText(path_, shownPath_.bytes());
  FileTags tags = ReadFileTags(diskPath_, layer_, reading_);
  // A file that cannot be opened ends here, and Open then never shows the window.
  if (!tags.opened) {
    loading_ = false;
    dialogs_.Message(Gb("打开文件：") + shownPath_.bytes() + Gb("失败！"), Gb("错误"), MessageIcon::Error,
                     MessageButtons::Ok);
    return false;
  }
  ShowTags(tags);
  // The selections left after loading are the baseline the genre handlers compare with.
  v1GenreSelection_ = genre1_->currentIndex();
  v2GenreSelection_ = genre2_->currentIndex();
  // ShowTags, through ApplyGroupRule, enabled Update; it is disabled again until something
  // changes.
  update_->setEnabled(false);
  // Showing the file is no change of it: only what the user does from now on is written.
  v1Changed_ = false;
  v2Changed_ = false;
  loading_ = false;
  return true;
}

void TagWindow::ShowTags(const FileTags& tags) {
  v1Check_->setChecked(tags.hasId3v1);
  // Without an ID3v1 tag, the boxes keep what they held (empty at first) and only the tick is
  // cleared.
  if (tags.hasId3v1) {
    const Id3v1Tag& t = tags.id3v1;
    ShowFields(v1_, t);
    // The decimal text of the genre byte becomes its number, so Genre1 can fall back on it when no
    // item is selected.
    v1LoadedGenre_ = t.genre.empty() ? -1 : TextToInteger(t.genre);
    SelectGenre1(v1LoadedGenre_);
  }
  ApplyGroupRule(true);

  v2Check_->setChecked(tags.hasId3v2);
  // The loaded genre text is kept so BuildRequest can tell an untouched genre from one the user
  // chose.
  v2LoadedGenre_ = tags.hasId3v2 ? tags.id3v2.genre : std::string();
  if (tags.hasId3v2) {
    const Id3v2Tag& t = tags.id3v2;
    ShowFields(v2_, t);
    // Clearing the index first lets the drop-down show the loaded text as it is, even when that
    // text names no item.
    genre2_->setCurrentIndex(-1);
    genre2_->setEditText(ToQString(t.genre));
    // These are the fields only ID3v2 holds, which ShowFields leaves out.
    for (const TagFieldSpec& field : TagFields())
      if (!field.InId3v1()) SetText(v2_[IndexOf(field.id)], field.Of(t));
  }
  ApplyGroupRule(false);
  readingLabel_->setText(ToQString(ReadingText(tags)));
}

void TagWindow::OnConvert() {
  const int index = convertFrom_->currentIndex();
  if (index < 0) return;
  const CodePage page = AllCodePages()[index];
  // The plan and the reading both use the chosen page; if either cannot open the file, the same
  // message as in Load is shown.
  TagConversion plan = PlanTagConversion(diskPath_, page, layer_);
  FileTags tags = ReadFileTags(diskPath_, layer_, page);
  if (!plan.opened || !tags.opened) {
    dialogs_.Message(Gb("打开文件：") + shownPath_.bytes() + Gb("失败！"), Gb("错误"), MessageIcon::Error,
                     MessageButtons::Ok);
    return;
  }
  // With nothing to convert, the message says whether some text cannot be read under this page or
  // no text needs converting.
  if (!plan.Converts()) {
    dialogs_.Message(plan.Unreadable() ? Gb("有标签文字无法按 ") + CodePageLabel(page) + Gb(" 读取，请选择其他编码。")
                                       : Gb("标签中没有需要转换编码的文字。"),
                     "Velkaro", MessageIcon::Information, MessageButtons::Ok);
    return;
  }
  // The texts as the conversion writes them (an ID3v1 character cut off at
  // the field's end is gone); only a tag that converts is to be written.
  if (plan.request.id3v1 == TagAction::Write) {
    // Track and genre are left as read; only these five text fields take the plan's texts.
    const Id3v1Texts& v1 = plan.request.v1;
    tags.id3v1.title = v1.title;
    tags.id3v1.artist = v1.artist;
    tags.id3v1.album = v1.album;
    tags.id3v1.year = v1.year;
    tags.id3v1.comment = v1.comment;
  }
  // reading_ changes before the boxes are refilled, so a later BuildRequest names the page the
  // shown texts came from.
  loading_ = true;
  reading_ = page;
  ShowTags(tags);
  v1GenreSelection_ = genre1_->currentIndex();
  v2GenreSelection_ = genre2_->currentIndex();
  loading_ = false;
  // converting_ goes into the write options, so the frames that stay are written re-encoded (see
  // Id3v2WriteOptions).
  converting_ = true;
  // The change flags only grow here, so edits made before the conversion are still written.
  v1Changed_ = v1Changed_ || plan.request.id3v1 == TagAction::Write;
  v2Changed_ = v2Changed_ || plan.request.id3v2 == TagAction::Write;
  update_->setEnabled(true);
}

void TagWindow::OnConvertScript(ChineseScript to) {
  // The dictionary for the chosen script must be ready. The reason it gives is converted from
  // UTF-8, and shown unconverted if that conversion fails.
  if (std::string why; !ChineseConverterReady(to, &why)) {
    dialogs_.Message(Gb("无法打开简繁转换的词典：") + Utf8ToGb18030(why).value_or(why), Gb("错误"), MessageIcon::Error,
                     MessageButtons::Ok);
    return;
  }
  const std::shared_ptr<const ChineseCorrections> corrections = SettingsChineseCorrections();
  bool converted = false;
  for (auto [boxes, check] : {std::pair{&v1_, v1Check_}, std::pair{&v2_, v2Check_}}) {
    // An unticked group is disabled and left as it is.
    if (!check->isChecked()) continue;
    for (const TagFieldSpec& field : TagFields()) {
      QWidget* box = (*boxes)[IndexOf(field.id)];
      if (!box || !ScriptConverts(field)) continue;
      const std::string before = Text(box);
      const std::string after = ConvertChinese(before, to, corrections.get());
      // A text that does not change is not set again, so it does not mark its group changed.
      if (after == before) continue;
      SetText(box, after);  // marks the group changed, as typing would
      converted = true;
    }
  }
  if (!converted)
    dialogs_.Message(Gb("标签中没有需要转换为") + Gb(ChineseScriptLabel(to)) + Gb("的文字。"), "Velkaro",
                     MessageIcon::Information, MessageButtons::Ok);
}

void TagWindow::OnPinyinSort() {
  // The sort fields are planned from the file on disk, not from the boxes, so edits that are not
  // yet written are refused first.
  if (unsaved_) {
    dialogs_.Message(Gb("请先按“更新”保存修改，再写入拼音排序。"), "Velkaro", MessageIcon::Information,
                     MessageButtons::Ok);
    return;
  }
  const TagConversion plan = PlanPinyinSortTags(diskPath_);
  if (!plan.opened) {
    dialogs_.Message(Gb("打开文件：") + shownPath_.bytes() + Gb("失败！"), Gb("错误"), MessageIcon::Error,
                     MessageButtons::Ok);
    return;
  }
  if (!plan.Converts()) {
    dialogs_.Message(plan.needsId3v2
                         ? Gb("排序字段只能写入 ID3v2 标签，此文件没有。请先勾选“ID3v2 标签”并按“更新”。")
                         : Gb("艺术家、专辑、歌曲名中没有汉字，或排序字段已是其拼音，无需写入。"),
                     "Velkaro", MessageIcon::Information, MessageButtons::Ok);
    return;
  }
  std::string question = Gb("将写入 ID3v2 排序字段：");
  // Each planned write is listed in the question; the result is then shown the same way as an
  // update's.
  for (const std::string& part : TagConversionParts(plan, true)) question += "\n" + part;
  question += Gb("\n是否继续？");
  if (dialogs_.Message(question, QuestionTitle(), MessageIcon::Question, MessageButtons::YesNo) != MessageAnswer::Yes)
    return;
  Report(ApplyTagConversion(diskPath_, plan, layer_));
}

void TagWindow::Open(const DiskPath& diskPath, const Gb18030& shownPath, Dialogs& dialogs, QWidget* parent,
                     CodePage reading) {
  // A modal window on the stack; exec returns when it closes.
  TagWindow window(diskPath, shownPath, dialogs, parent, SystemFileLayer(), reading);
  if (!window.Load()) return;
  window.exec();
}

void TagWindow::ApplyGroupRule(bool v1) {
  const bool ticked = v1 ? v1Check_->isChecked() : v2Check_->isChecked();
  // The genre's drop-down keeps its own colours.
  for (QWidget* box : v1 ? v1_ : v2_) {
    // Empty slots and the genre drop-downs are skipped here; the drop-downs keep their own colours
    // but are enabled below.
    if (!box || box == genre1_ || box == genre2_) continue;
    SetBackground(box, ticked);
    box->setEnabled(ticked);
  }
  (v1 ? static_cast<QWidget*>(genre1_) : genre2_)->setEnabled(ticked);
  (v1 ? copyV1ToV2_ : copyV2ToV1_)->setEnabled(ticked);
  // Update is always enabled here, and Load disables it again after the first showing.
  update_->setEnabled(true);
}

void TagWindow::OnCheckClicked(bool v1) {
  ApplyGroupRule(v1);
  // Ticking asks for a tag, unticking for its removal: both are to be written.
  if (v1) {
    OnV1Change();
  } else {
    OnV2Change();
  }
}

void TagWindow::OnV1Change() {
  // The filling done by Load and OnConvert sets loading_ and is not an edit.
  if (loading_) return;
  update_->setEnabled(true);
  v1Changed_ = unsaved_ = true;
}

void TagWindow::OnV2Change() {
  if (loading_) return;
  update_->setEnabled(true);
  v2Changed_ = unsaved_ = true;
}

void TagWindow::reject() {
  // Escape ends here too, since QDialog sends it to reject.
  if (unsaved_) {
    const MessageAnswer answer = dialogs_.Message(Gb("标签已修改，是否保存修改？"), "Velkaro", MessageIcon::Question,
                                                  MessageButtons::YesNoCancel);
    if (answer == MessageAnswer::Cancel) return;
    if (answer == MessageAnswer::Yes) {
      Update();
      if (unsaved_) return;  // not written: the edits stay on screen
    }
  }
  QDialog::reject();
}

void TagWindow::OnGenre1Selected() {
  // Reacts only to an index that differs from the last one recorded, whether by this handler, Load
  // or OnConvert.
  if (loading_ || genre1_->currentIndex() == v1GenreSelection_) return;
  v1GenreSelection_ = genre1_->currentIndex();
  OnV1Change();
}

void TagWindow::OnGenre2Selected() {
  if (loading_ || genre2_->currentIndex() == v2GenreSelection_) return;
  v2GenreSelection_ = genre2_->currentIndex();
  OnV2Change();
}

void TagWindow::SelectGenre1(int genre) { genre1_->setCurrentIndex(GenreDisplayIndex(genre)); }

int TagWindow::Genre1() const {
  const int index = genre1_->currentIndex();
  // With no item selected, the genre loaded from the file is kept; -1 there stores no genre.
  return index >= 0 ? genre1_->itemData(index).toInt() : v1LoadedGenre_;
}

void TagWindow::CopyV2ToV1() {
  v1Check_->setChecked(true);
  ApplyGroupRule(true);
  // The genre is not part of FieldsOf; it is matched by name below.
  Id3v1Tag fields = FieldsOf(v2_);
  // Texts are cut to the record's widths; the year and the track number are written as they can be.
  for (const TagFieldSpec& field : TagFields())
    if (field.InId3v1() && (field.value == FieldValue::Line || field.value == FieldValue::Lines))
      field.Of(fields) = CutAtCharacter(field.Of(fields), field.id3v1Width);
  ShowFields(v1_, fields);
  // The ID3v2 box may show a genre without a chosen item (as loaded or typed).
  v1LoadedGenre_ = -1;
  // Only a text equal to a table name, ignoring ASCII case, selects a genre: "rock" picks Rock,
  // while a loaded "(17)Rock" matches no name and leaves none selected.
  SelectGenre1(GenreNamed(FromQString(genre2_->currentText())));
  // Called directly because the tick and the genre may be all that changed.
  OnV1Change();
}

void TagWindow::CopyV1ToV2() {
  v2Check_->setChecked(true);
  ApplyGroupRule(false);
  ShowFields(v2_, FieldsOf(v1_));
  // Both drop-downs were filled in the same order, so the same index names the same genre.
  const int index = genre1_->currentIndex();
  genre2_->setCurrentIndex(index);
  // When ID3v1 has no genre, the typed ID3v2 text is cleared as well.
  if (index < 0) genre2_->setEditText(QString());
  OnV2Change();
}

TagUpdateRequest TagWindow::BuildRequest() const {
  TagUpdateRequest r;
  // Only a changed group becomes an action, and a changed group that is unticked is removed from
  // the file.
  if (v1Changed_) {
    r.id3v1 = v1Check_->isChecked() ? TagAction::Write : TagAction::Remove;
    r.v1 = Id3v1TextsOf(FieldsOf(v1_));
    // Id3v1TextsOf saw an empty genre and gave -1; the drop-down's genre replaces that.
    r.v1.genre = Genre1();
  }
  if (v2Changed_) {
    r.id3v2 = v2Check_->isChecked() ? TagAction::Write : TagAction::Remove;
    Id3v2Tag& t = r.v2;
    static_cast<Id3v1Tag&>(t) = FieldsOf(v2_);
    const std::string genre = FromQString(genre2_->currentText());
    // A genre text equal to what was loaded is written unchanged. Any other text goes through
    // Id3v2GenreToWrite, so a chosen or typed "Rock" becomes "(17)Rock".
    t.genre = genre == v2LoadedGenre_ ? genre : Id3v2GenreToWrite(genre);
    for (const TagFieldSpec& field : TagFields())
      if (!field.InId3v1()) field.Of(t) = Text(v2_[IndexOf(field.id)]);
    r.v2Options = {reading_, converting_};
  }
  return r;
}

void TagWindow::Update() {
  // Each press opens the file again; nothing stays open between updates.
  const TagUpdateResult result = UpdateFileTags(diskPath_, BuildRequest(), layer_);
  if (!result.opened) {
    dialogs_.Message(
        Gb("无法写入文件：") + shownPath_.bytes() + Gb("（") + FileErrorTextGb(result.error) + Gb("）\n标签未更新。"),
        Gb("错误"), MessageIcon::Error, MessageButtons::Ok);
    return;
  }
  const bool failed = result.id3v1 == TagOutcome::WriteFailed || result.id3v1 == TagOutcome::RemoveFailed ||
                      result.id3v2 == TagOutcome::WriteFailed || result.id3v2 == TagOutcome::RemoveFailed;
  // A failed step keeps unsaved_ set, so closing asks again and reject keeps the window open.
  if (!failed) unsaved_ = false;
  Report(result);
}

void TagWindow::Report(const TagUpdateResult& result) {
  // One box for the whole update: each tag's outcome on a line, a failure's
  // cause after it, then what the ID3v1 tag could not keep.
  struct Texts {
    const char* written;
    const char* writeFailed;
    const char* removeFailed;
  };
  const Texts v1{"ID3v1标签更新成功！", "ID3v1标签更新失败！", "删除ID3v1标签失败！"};
  const Texts v2{"ID3v2标签更新成功！", "ID3v2标签更新失败！", "删除ID3v2标签失败！"};
  std::vector<std::string> lines;
  bool failed = false;
  // Removed and Untouched add no line, so a request that only removes tags and succeeds shows no
  // box.
  for (auto [outcome, texts] : {std::pair{result.id3v1, v1}, std::pair{result.id3v2, v2}}) {
    switch (outcome) {
      case TagOutcome::Written:
        lines.push_back(Gb(texts.written));
        break;
      case TagOutcome::WriteFailed:
        // Both failure lines give result.error, the first failure's cause, so a second failing
        // step repeats that cause.
        lines.push_back(Gb(texts.writeFailed) + "\n" + SaveErrorTextGb(diskPath_.bytes(), shownPath_.bytes(), result.error));
        failed = true;
        break;
      case TagOutcome::RemoveFailed:
        lines.push_back(Gb(texts.removeFailed) + "\n" + SaveErrorTextGb(diskPath_.bytes(), shownPath_.bytes(), result.error));
        failed = true;
        break;
      case TagOutcome::Untouched:
      case TagOutcome::Removed:
        break;
    }
  }
  const bool warned = result.id3v1 == TagOutcome::Written && !result.id3v1Warning.empty();
  if (warned) lines.push_back(result.id3v1Warning);
  if (lines.empty()) return;
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
  // The error icon outranks the warning's, and a plain box is used when all went well.
  dialogs_.Message(text, "Velkaro",
                   failed ? MessageIcon::Error : (warned ? MessageIcon::Exclamation : MessageIcon::None),
                   MessageButtons::Ok);
}

}  // namespace velkaro
