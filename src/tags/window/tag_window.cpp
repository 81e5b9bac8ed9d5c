#include "tags/window/tag_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/codepage.h"
#include "platform/window/byte_limit.h"
#include "platform/window/qt_text.h"
#include "tags/file_error_text.h"
#include "tags/file_tags.h"
#include "tags/genre_table.h"
#include "text/characters.h"
#include "text/numbers.h"

namespace velkaro {
namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// ID3v1 fields hold 30 bytes; the copy into them cuts there.
constexpr size_t kId3v1TextWidth = 30;

void FillGenres(QComboBox* box) {
  for (int i = 0; i < kGenreCount; ++i) {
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

QLabel* LabelFor(QWidget* box, const char* text, QWidget* parent) {
  auto* label = new QLabel(U(text), parent);
  label->setBuddy(box);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return label;
}

// A drop-down that does not ask for the width of its longest genre name.
void MakeNarrow(QComboBox* box) {
  box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  box->setMinimumContentsLength(6);
}

// A comment box of a few lines at the window's font.
void SizeMemo(QPlainTextEdit* memo, int lines) {
  memo->setFixedHeight(memo->fontMetrics().lineSpacing() * lines + 2 * memo->frameWidth() + 8);
}

}  // namespace

TagWindow::TagWindow(DiskPath diskPath, Gb18030 shownPath, Dialogs& dialogs, QWidget* parent, FileLayer& layer)
    : QDialog(parent),
      diskPath_(std::move(diskPath)),
      shownPath_(std::move(shownPath)),
      dialogs_(dialogs),
      layer_(layer) {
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
  const bool darkBase = red.color(QPalette::Base).lightness() < 128;
  red.setColor(QPalette::Text, darkBase ? QColor(255, 140, 140) : QColor(128, 0, 0));
  path_->setPalette(red);

  group1_ = BuildV1Group();
  group2_ = BuildV2Group();

  auto button = [this](const char* name, const char* text) {
    auto* b = new QPushButton(U(text), this);
    b->setObjectName(U(name));
    b->setAutoDefault(false);
    return b;
  };
  copyV1ToV2_ = button("v1复制到v2按钮", "ID3v1 复制到 ID3v2");
  copyV2ToV1_ = button("v2复制到v1按钮", "ID3v2 复制到 ID3v1");
  update_ = button("更新按钮", "更新");
  close_ = button("关闭按钮", "关闭");

  // Laid out as the original: the path across the top, ID3v1 with the
  // buttons below it on the left, ID3v2 on the right; every part follows the
  // font and the window's size.
  auto* top = new QHBoxLayout;
  top->addWidget(fileLabel);
  top->addWidget(path_, 1);
  auto* closeRow = new QHBoxLayout;
  closeRow->addWidget(update_);
  closeRow->addWidget(close_);
  auto* left = new QVBoxLayout;
  left->addWidget(group1_);
  left->addStretch(1);
  for (QWidget* b : {copyV1ToV2_, copyV2ToV1_}) {
    auto* row = new QHBoxLayout;
    row->addSpacing(24);
    row->addWidget(b, 1);
    row->addSpacing(24);
    left->addLayout(row);
  }
  auto* buttons = new QHBoxLayout;
  buttons->addSpacing(24);
  buttons->addLayout(closeRow, 1);
  buttons->addSpacing(24);
  left->addLayout(buttons);
  auto* groups = new QHBoxLayout;
  groups->addLayout(left, 260);
  groups->addWidget(group2_, 280);
  auto* window = new QVBoxLayout(this);
  window->addLayout(top);
  window->addLayout(groups, 1);
  // Its natural size, as far as the screen holds it.
  QSize size = sizeHint().expandedTo(minimumSizeHint());
  if (const QScreen* shown = (parent ? parent->screen() : screen()))
    size = size.boundedTo(shown->availableSize()).expandedTo(minimumSizeHint());
  resize(size);

  connect(v1Check_, &QCheckBox::clicked, this, [this] { OnCheckClicked(true); });
  connect(v2Check_, &QCheckBox::clicked, this, [this] { OnCheckClicked(false); });
  for (QLineEdit* box : {v1_.track, v1_.title, v1_.artist, v1_.album, v1_.year})
    connect(box, &QLineEdit::textChanged, this, &TagWindow::OnV1Change);
  connect(v1_.comment, &QPlainTextEdit::textChanged, this, &TagWindow::OnV1Change);
  for (QLineEdit* box : {v2_.track, v2_.title, v2_.artist, v2_.album, v2_.year, copyright_, composer_, originalArtist_,
                         url_, encodedBy_})
    connect(box, &QLineEdit::textChanged, this, &TagWindow::OnV2Change);
  connect(v2_.comment, &QPlainTextEdit::textChanged, this, &TagWindow::OnV2Change);
  connect(genre2_, &QComboBox::editTextChanged, this, &TagWindow::OnV2Change);
  connect(genre1_, &QComboBox::currentIndexChanged, this, &TagWindow::OnGenre1Selected);
  connect(genre2_, &QComboBox::currentIndexChanged, this, &TagWindow::OnGenre2Selected);
  connect(copyV2ToV1_, &QPushButton::clicked, this, &TagWindow::CopyV2ToV1);
  connect(copyV1ToV2_, &QPushButton::clicked, this, &TagWindow::CopyV1ToV2);
  connect(update_, &QPushButton::clicked, this, &TagWindow::Update);
  connect(close_, &QPushButton::clicked, this, &QDialog::reject);
}

QLineEdit* TagWindow::Box(QWidget* parent, const char* name, int maxBytes, bool digitsOnly) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(U(name));
  if (maxBytes > 0) box->setValidator(new ByteLimitValidator(maxBytes, digitsOnly, box));
  box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 4 + 8);
  return box;
}

// Rows of labelled boxes: the check box and the track number on top, then
// title, artist, album, year with genre, comment, and the extra boxes.
void TagWindow::LayOutGroup(QGroupBox* group, QCheckBox* check, const FieldBoxes& boxes, QComboBox* genre,
                            const std::vector<std::pair<QLineEdit*, const char*>>& extra) {
  auto [track, title, artist, album, year, comment] = boxes;
  auto* grid = new QGridLayout(group);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 2);
  const int trackWidth = track->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 12;
  track->setMaximumWidth(trackWidth);
  auto* first = new QHBoxLayout;
  first->addWidget(check);
  first->addStretch(1);
  first->addWidget(LabelFor(track, "音轨 #", group));
  first->addWidget(track);
  grid->addLayout(first, 0, 1, 1, 3);
  int row = 1;
  for (auto [box, text] : {std::pair<QLineEdit*, const char*>{title, "歌曲名"}, {artist, "艺术家"}, {album, "专辑"}}) {
    grid->addWidget(LabelFor(box, text, group), row, 0);
    grid->addWidget(box, row, 1, 1, 3);
    ++row;
  }
  year->setMaximumWidth(year->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
  grid->addWidget(LabelFor(year, "年代", group), row, 0);
  grid->addWidget(year, row, 1);
  grid->addWidget(LabelFor(genre, "流派", group), row, 2);
  grid->addWidget(genre, row, 3);
  ++row;
  QLabel* commentLabel = LabelFor(comment, "注释", group);
  commentLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
  grid->addWidget(commentLabel, row, 0);
  grid->addWidget(comment, row, 1, 1, 3);
  ++row;
  for (auto [box, text] : extra) {
    grid->addWidget(LabelFor(box, text, group), row, 0);
    grid->addWidget(box, row, 1, 1, 3);
    ++row;
  }
  // Height beyond what the boxes need stays below them.
  grid->setRowStretch(row, 1);
}

QPlainTextEdit* TagWindow::CommentBox(QWidget* parent, const char* name, int lines) {
  auto* box = new QPlainTextEdit(parent);
  box->setObjectName(U(name));
  box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  box->setTabChangesFocus(true);
  SizeMemo(box, lines);
  return box;
}

// The group of one tag kind with its tick box and the line boxes of the fields both kinds hold,
// named by the version's number.
QGroupBox* TagWindow::NewGroup(int version, QCheckBox*& check, FieldBoxes& boxes, const FieldLimits& limits) {
  const std::string v = std::to_string(version);
  auto* g = new QGroupBox(U(("ID3v" + v).c_str()), this);
  g->setObjectName(U(("分组框" + v).c_str()));
  check = new QCheckBox(U(("ID3v" + v + " 标签").c_str()), g);
  check->setObjectName(U(("ID3v" + v + "选择框").c_str()));
  auto box = [&](const char* field, int maxBytes, bool digitsOnly = false) {
    return Box(g, (field + v + "编辑框").c_str(), maxBytes, digitsOnly);
  };
  boxes.track = box("音轨", 2, limits.digitOnlyTrack);
  boxes.title = box("歌曲名", limits.textBytes);
  boxes.artist = box("艺术家", limits.textBytes);
  boxes.album = box("专辑", limits.textBytes);
  boxes.year = box("年代", limits.yearBytes);
  return g;
}

QGroupBox* TagWindow::BuildV1Group() {
  QGroupBox* g = NewGroup(1, v1Check_, v1_, {.textBytes = 30, .yearBytes = 4, .digitOnlyTrack = true});
  genre1_ = new QComboBox(g);
  genre1_->setObjectName(U("流派1组合框"));
  FillGenres(genre1_);
  genre1_->setCurrentIndex(-1);
  MakeNarrow(genre1_);
  v1_.comment = CommentBox(g, "注释1编辑框", 2);
  LimitTypedBytes(v1_.comment, 30, &programWriting_);
  LayOutGroup(g, v1Check_, v1_, genre1_, {});
  return g;
}

QGroupBox* TagWindow::BuildV2Group() {
  QGroupBox* g = NewGroup(2, v2Check_, v2_, {.textBytes = -1, .yearBytes = -1, .digitOnlyTrack = false});
  genre2_ = new QComboBox(g);
  genre2_->setObjectName(U("流派2组合框"));
  genre2_->setEditable(true);
  genre2_->setInsertPolicy(QComboBox::NoInsert);
  FillGenres(genre2_);
  genre2_->setCurrentIndex(-1);
  genre2_->setEditText(QString());
  MakeNarrow(genre2_);
  v2_.comment = CommentBox(g, "注释2编辑框", 3);
  copyright_ = Box(g, "版权编辑框");
  composer_ = Box(g, "作曲家编辑框");
  originalArtist_ = Box(g, "原创者编辑框");
  url_ = Box(g, "URL编辑框");
  encodedBy_ = Box(g, "编码者编辑框");
  LayOutGroup(g, v2Check_, v2_, genre2_,
              {{copyright_, "版权"},
               {composer_, "作曲家"},
               {originalArtist_, "原创者"},
               {url_, "URL"},
               {encodedBy_, "编码者"}});
  return g;
}

void TagWindow::SetText(QLineEdit* box, const std::string& text) {
  box->setText(ToQString(text));
  box->setCursorPosition(0);
}

void TagWindow::SetText(QPlainTextEdit* box, const std::string& text) {
  const bool was = programWriting_;
  programWriting_ = true;
  box->setPlainText(ToQString(text));
  programWriting_ = was;
}

std::string TagWindow::Text(const QLineEdit* box) const { return FromQString(box->text()); }
std::string TagWindow::Text(const QPlainTextEdit* box) const { return FromQString(box->toPlainText()); }

void TagWindow::ShowFields(const FieldBoxes& boxes, const Id3v1Tag& tag) {
  SetText(boxes.title, tag.title);
  SetText(boxes.artist, tag.artist);
  SetText(boxes.album, tag.album);
  SetText(boxes.year, tag.year);
  SetText(boxes.track, tag.track);
  SetText(boxes.comment, tag.comment);
}

Id3v1Tag TagWindow::FieldsOf(const FieldBoxes& boxes) const {
  Id3v1Tag tag;
  tag.title = Text(boxes.title);
  tag.artist = Text(boxes.artist);
  tag.album = Text(boxes.album);
  tag.year = Text(boxes.year);
  tag.track = Text(boxes.track);
  tag.comment = Text(boxes.comment);
  return tag;
}

bool TagWindow::Load() {
  loading_ = true;
  SetText(path_, shownPath_.bytes());
  FileTags tags = ReadFileTags(diskPath_.bytes(), layer_);
  if (!tags.opened) {
    loading_ = false;
    dialogs_.Message(Gb("打开文件：") + shownPath_.bytes() + Gb("失败！"), Gb("错误"), MessageIcon::Error,
                     MessageButtons::Ok);
    return false;
  }

  v1Check_->setChecked(tags.hasId3v1);
  if (tags.hasId3v1) {
    const Id3v1Tag& t = tags.id3v1;
    ShowFields(v1_, t);
    v1LoadedGenre_ = t.genre.empty() ? -1 : TextToInteger(t.genre);
    SelectGenre1(v1LoadedGenre_);
  }
  ApplyGroupRule(true);

  v2Check_->setChecked(tags.hasId3v2);
  if (tags.hasId3v2) {
    const Id3v2Tag& t = tags.id3v2;
    ShowFields(v2_, t);
    genre2_->setCurrentIndex(-1);
    genre2_->setEditText(ToQString(t.genre));
    SetText(copyright_, t.copyright);
    SetText(composer_, t.composer);
    SetText(originalArtist_, t.originalArtist);
    SetText(url_, t.url);
    SetText(encodedBy_, t.encodedBy);
  }
  ApplyGroupRule(false);

  v1GenreSelection_ = genre1_->currentIndex();
  v2GenreSelection_ = genre2_->currentIndex();
  update_->setEnabled(false);
  // Showing the file is no change of it: only what the user does from now on is written.
  v1Changed_ = false;
  v2Changed_ = false;
  loading_ = false;
  return true;
}

void TagWindow::Open(const DiskPath& diskPath, const Gb18030& shownPath, Dialogs& dialogs, QWidget* parent) {
  TagWindow window(diskPath, shownPath, dialogs, parent);
  if (!window.Load()) return;
  window.exec();
}

void TagWindow::ApplyGroupRule(bool v1) {
  const bool ticked = v1 ? v1Check_->isChecked() : v2Check_->isChecked();
  std::vector<QWidget*> boxes;
  if (v1) {
    boxes = {v1_.track, v1_.title, v1_.artist, v1_.album, v1_.year, v1_.comment};
  } else {
    boxes = {v2_.track,  v2_.title, v2_.artist,      v2_.album, v2_.year,  v2_.comment,
             copyright_, composer_, originalArtist_, url_,      encodedBy_};
  }
  for (QWidget* box : boxes) {
    SetBackground(box, ticked);
    box->setEnabled(ticked);
  }
  (v1 ? static_cast<QWidget*>(genre1_) : genre2_)->setEnabled(ticked);
  (v1 ? copyV1ToV2_ : copyV2ToV1_)->setEnabled(ticked);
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
  if (loading_) return;
  update_->setEnabled(true);
  v1Changed_ = true;
}

void TagWindow::OnV2Change() {
  if (loading_) return;
  update_->setEnabled(true);
  v2Changed_ = true;
}

void TagWindow::OnGenre1Selected() {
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
  return index >= 0 ? genre1_->itemData(index).toInt() : v1LoadedGenre_;
}

void TagWindow::CopyV2ToV1() {
  v1Check_->setChecked(true);
  ApplyGroupRule(true);
  Id3v1Tag fields = FieldsOf(v2_);
  for (std::string* text : {&fields.title, &fields.artist, &fields.album, &fields.comment})
    *text = CutAtCharacter(*text, kId3v1TextWidth);
  ShowFields(v1_, fields);
  // The ID3v2 box may show a genre without a chosen item (as loaded or typed).
  v1LoadedGenre_ = -1;
  SelectGenre1(GenreNamed(FromQString(genre2_->currentText())));
  OnV1Change();
}

void TagWindow::CopyV1ToV2() {
  v2Check_->setChecked(true);
  ApplyGroupRule(false);
  ShowFields(v2_, FieldsOf(v1_));
  const int index = genre1_->currentIndex();
  genre2_->setCurrentIndex(index);
  if (index < 0) genre2_->setEditText(QString());
  OnV2Change();
}

TagUpdateRequest TagWindow::BuildRequest() const {
  TagUpdateRequest r;
  if (v1Changed_) {
    r.id3v1 = v1Check_->isChecked() ? TagAction::Write : TagAction::Remove;
    const Id3v1Tag f = FieldsOf(v1_);
    r.v1 = {f.title, f.artist, f.album, f.year, f.comment, f.track, Genre1()};
  }
  if (v2Changed_) {
    r.id3v2 = v2Check_->isChecked() ? TagAction::Write : TagAction::Remove;
    Id3v2Tag& t = r.v2;
    static_cast<Id3v1Tag&>(t) = FieldsOf(v2_);
    t.genre = Id3v2GenreToWrite(FromQString(genre2_->currentText()));
    t.copyright = Text(copyright_);
    t.composer = Text(composer_);
    t.originalArtist = Text(originalArtist_);
    t.url = Text(url_);
    t.encodedBy = Text(encodedBy_);
  }
  return r;
}

void TagWindow::Update() {
  const TagUpdateResult result = UpdateFileTags(diskPath_.bytes(), BuildRequest(), layer_);
  if (!result.opened) {
    dialogs_.Message(
        Gb("无法写入文件：") + shownPath_.bytes() + Gb("（") + FileErrorTextGb(result.error) + Gb("）\n标签未更新。"),
        Gb("错误"), MessageIcon::Error, MessageButtons::Ok);
    return;
  }
  Report(result);
}

void TagWindow::Report(const TagUpdateResult& result) {
  struct Texts {
    const char* written;
    const char* writeFailed;
    const char* removeFailed;
  };
  const Texts v1{"ID3v1标签更新成功！", "ID3v1标签更新失败！", "删除ID3v1标签失败！"};
  const Texts v2{"ID3v2标签更新成功！", "ID3v2标签更新失败！", "删除ID3v2标签失败！"};
  for (auto [outcome, texts] : {std::pair{result.id3v1, v1}, std::pair{result.id3v2, v2}}) {
    switch (outcome) {
      case TagOutcome::Written:
        dialogs_.Message(Gb(texts.written), "Velkaro", MessageIcon::None, MessageButtons::Ok);
        break;
      // The failure's cause follows on a line of its own.
      case TagOutcome::WriteFailed:
        dialogs_.Message(Gb(texts.writeFailed) + "\n" + FileErrorTextGb(result.error), "Velkaro", MessageIcon::Error,
                         MessageButtons::Ok);
        break;
      case TagOutcome::RemoveFailed:
        dialogs_.Message(Gb(texts.removeFailed) + "\n" + FileErrorTextGb(result.error), "Velkaro", MessageIcon::Error,
                         MessageButtons::Ok);
        break;
      case TagOutcome::Untouched:
      case TagOutcome::Removed:
        break;
    }
  }
}

}  // namespace velkaro
