#include "tags/window/tag_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>
#include <cmath>

#include "core/text_rules.h"
#include "platform/codepage.h"
#include "platform/window/qt_text.h"
#include "tags/file_error_text.h"
#include "tags/file_tags.h"
#include "tags/genre_table.h"
#include "platform/window/byte_limit.h"

namespace velkaro {
namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// ID3v1 fields hold 30 bytes; the copy into them cuts there.
constexpr size_t kId3v1TextWidth = 30;

// The positions below are those of a 9-point font whose edit boxes are 18
// pixels high; a larger font scales the whole window with it.
constexpr double kDesignBoxHeight = 18.0;

void FillGenres(QComboBox* box) {
  const GenreTable& table = Genres();
  for (int i = 0; i < kGenreCount; ++i) {
    const int genre = table.displayList[i];
    box->addItem(ToQString(std::string(table.names[genre])), genre);
  }
}

void SetBackground(QWidget* box, bool white) {
  QPalette p = box->palette();
  p.setColor(QPalette::Base, white ? QColor(255, 255, 255) : QColor(192, 192, 192));
  box->setPalette(p);
}

}  // namespace

TagWindow::TagWindow(std::string diskPath, std::string shownPath, Dialogs& dialogs, QWidget* parent, FileLayer& layer)
    : QDialog(parent),
      diskPath_(std::move(diskPath)),
      shownPath_(std::move(shownPath)),
      dialogs_(dialogs),
      layer_(layer) {
  setObjectName("TagWindow");
  setWindowTitle(U("MP3标签信息"));
  scale_ = std::max(1.0, (fontMetrics().height() + 8) / kDesignBoxHeight);

  auto* fileLabel = new QLabel(U("文件："), this);
  fileLabel->setObjectName(U("标签1"));
  Place(fileLabel, 8, 11, 40, 12);
  path_ = new QLineEdit(this);
  path_->setObjectName(U("MP3文件名编辑框"));
  path_->setReadOnly(true);
  QPalette darkRed = path_->palette();
  darkRed.setColor(QPalette::Text, QColor(128, 0, 0));
  path_->setPalette(darkRed);
  Place(path_, 56, 8, 493, 18);

  group1_ = BuildV1Group();
  group2_ = BuildV2Group();

  auto button = [this](const char* name, const char* text, int x, int y, int w, int h) {
    auto* b = new QPushButton(U(text), this);
    b->setObjectName(U(name));
    b->setAutoDefault(false);
    Place(b, x, y, w, h);
    return b;
  };
  copyV1ToV2_ = button("v1复制到v2按钮", "ID3v1 复制到 ID3v2", 32, 235, 192, 24);
  copyV2ToV1_ = button("v2复制到v1按钮", "ID3v2 复制到 ID3v1", 32, 279, 192, 24);
  update_ = button("更新按钮", "更新", 32, 323, 88, 25);
  close_ = button("关闭按钮", "关闭", 136, 323, 88, 25);
  setFixedSize(static_cast<int>(std::lround(564 * scale_)), static_cast<int>(std::lround(384 * scale_)));

  connect(v1Check_, &QCheckBox::clicked, this, [this] { OnCheckClicked(true); });
  connect(v2Check_, &QCheckBox::clicked, this, [this] { OnCheckClicked(false); });
  for (QLineEdit* box : {track1_, title1_, artist1_, album1_, year1_})
    connect(box, &QLineEdit::textChanged, this, &TagWindow::OnV1Change);
  connect(comment1_, &QPlainTextEdit::textChanged, this, &TagWindow::OnV1Change);
  for (QLineEdit* box : {track2_, title2_, artist2_, album2_, year2_, copyright_, composer_, originalArtist_, url_,
                         encodedBy_})
    connect(box, &QLineEdit::textChanged, this, &TagWindow::OnV2Change);
  connect(comment2_, &QPlainTextEdit::textChanged, this, &TagWindow::OnV2Change);
  connect(genre2_, &QComboBox::editTextChanged, this, &TagWindow::OnV2Change);
  connect(genre1_, &QComboBox::currentIndexChanged, this, &TagWindow::OnGenre1Selected);
  connect(genre2_, &QComboBox::currentIndexChanged, this, &TagWindow::OnGenre2Selected);
  connect(copyV2ToV1_, &QPushButton::clicked, this, &TagWindow::CopyV2ToV1);
  connect(copyV1ToV2_, &QPushButton::clicked, this, &TagWindow::CopyV1ToV2);
  connect(update_, &QPushButton::clicked, this, &TagWindow::Update);
  connect(close_, &QPushButton::clicked, this, &QDialog::reject);
}

void TagWindow::Place(QWidget* w, int x, int y, int width, int height) const {
  auto s = [this](int v) { return static_cast<int>(std::lround(v * scale_)); };
  w->setGeometry(s(x), s(y), s(width), s(height));
}

QLineEdit* TagWindow::Box(QWidget* parent, const char* name, const char* label, int x, int y, int w, int maxBytes,
                          bool digitsOnly) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(U(name));
  if (maxBytes > 0) box->setValidator(new ByteLimitValidator(maxBytes, digitsOnly, box));
  Place(box, x, y, w, 18);
  if (label) {
    auto* l = new QLabel(U(label), parent);
    const int labelWidth = 48;
    Place(l, x - labelWidth - 3, y + 3, labelWidth, 12);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
  return box;
}

QGroupBox* TagWindow::BuildV1Group() {
  auto* g = new QGroupBox(U("ID3v1"), this);
  g->setObjectName(U("分组框1"));
  Place(g, 8, 32, 260, 190);
  v1Check_ = new QCheckBox(U("ID3v1 标签"), g);
  v1Check_->setObjectName(U("ID3v1选择框"));
  Place(v1Check_, 59, 16, 100, 14);
  track1_ = Box(g, "音轨1编辑框", "音轨 #", 217, 13, 32, 2, true);
  title1_ = Box(g, "歌曲名1编辑框", "歌曲名", 59, 37, 190, 30);
  artist1_ = Box(g, "艺术家1编辑框", "艺术家", 59, 62, 190, 30);
  album1_ = Box(g, "专辑1编辑框", "专辑", 59, 87, 190, 30);
  year1_ = Box(g, "年代1编辑框", "年代", 59, 112, 48, 4);
  auto* genreLabel = new QLabel(U("流派"), g);
  Place(genreLabel, 112, 115, 30, 12);
  genre1_ = new QComboBox(g);
  genre1_->setObjectName(U("流派1组合框"));
  FillGenres(genre1_);
  genre1_->setCurrentIndex(-1);
  Place(genre1_, 144, 111, 105, 20);
  comment1_ = new QPlainTextEdit(g);
  comment1_->setObjectName(U("注释1编辑框"));
  comment1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  comment1_->setTabChangesFocus(true);
  LimitTypedBytes(comment1_, 30, &programWriting_);
  Place(comment1_, 59, 138, 190, 40);
  auto* commentLabel = new QLabel(U("注释"), g);
  commentLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Place(commentLabel, 8, 141, 48, 12);
  return g;
}

QGroupBox* TagWindow::BuildV2Group() {
  auto* g = new QGroupBox(U("ID3v2"), this);
  g->setObjectName(U("分组框2"));
  Place(g, 272, 32, 280, 320);
  v2Check_ = new QCheckBox(U("ID3v2 标签"), g);
  v2Check_->setObjectName(U("ID3v2选择框"));
  Place(v2Check_, 59, 16, 100, 14);
  track2_ = Box(g, "音轨2编辑框", "音轨 #", 237, 14, 32, 2);
  title2_ = Box(g, "歌曲名2编辑框", "歌曲名", 59, 37, 210);
  artist2_ = Box(g, "艺术家2编辑框", "艺术家", 59, 62, 210);
  album2_ = Box(g, "专辑2编辑框", "专辑", 59, 87, 210);
  year2_ = Box(g, "年代2编辑框", "年代", 59, 112, 48);
  auto* genreLabel = new QLabel(U("流派"), g);
  Place(genreLabel, 132, 115, 30, 12);
  genre2_ = new QComboBox(g);
  genre2_->setObjectName(U("流派2组合框"));
  genre2_->setEditable(true);
  genre2_->setInsertPolicy(QComboBox::NoInsert);
  FillGenres(genre2_);
  genre2_->setCurrentIndex(-1);
  genre2_->setEditText(QString());
  Place(genre2_, 164, 110, 105, 20);
  comment2_ = new QPlainTextEdit(g);
  comment2_->setObjectName(U("注释2编辑框"));
  comment2_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  comment2_->setTabChangesFocus(true);
  Place(comment2_, 59, 138, 210, 48);
  auto* commentLabel = new QLabel(U("注释"), g);
  commentLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Place(commentLabel, 8, 141, 48, 12);
  copyright_ = Box(g, "版权编辑框", "版权", 59, 192, 210);
  composer_ = Box(g, "作曲家编辑框", "作曲家", 59, 217, 210);
  originalArtist_ = Box(g, "原创者编辑框", "原创者", 59, 242, 210);
  url_ = Box(g, "URL编辑框", "URL", 59, 267, 210);
  encodedBy_ = Box(g, "编码者编辑框", "编码者", 59, 292, 210);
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

bool TagWindow::Load() {
  loading_ = true;
  SetText(path_, shownPath_);
  FileTags tags = ReadFileTags(diskPath_, layer_);
  if (!tags.opened) {
    loading_ = false;
    dialogs_.Message(Gb("打开文件：") + shownPath_ + Gb("失败！"), Gb("错误"), MessageIcon::Error,
                     MessageButtons::Ok);
    return false;
  }

  v1Check_->setChecked(tags.hasId3v1);
  if (tags.hasId3v1) {
    const Id3v1Tag& t = tags.id3v1;
    SetText(title1_, t.title);
    SetText(artist1_, t.artist);
    SetText(album1_, t.album);
    SetText(year1_, t.year);
    SetText(track1_, t.track);
    SetText(comment1_, t.comment);
    v1LoadedGenre_ = t.genre.empty() ? -1 : TextToInteger(t.genre);
    SelectGenre1(v1LoadedGenre_);
  }
  ApplyGroupRule(true);

  v2Check_->setChecked(tags.hasId3v2);
  if (tags.hasId3v2) {
    const Id3v2Tag& t = tags.id3v2;
    SetText(title2_, t.title);
    SetText(artist2_, t.artist);
    SetText(album2_, t.album);
    SetText(year2_, t.year);
    SetText(track2_, t.track);
    SetText(comment2_, t.comment);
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

void TagWindow::Open(const std::string& diskPath, const std::string& shownPath, Dialogs& dialogs, QWidget* parent) {
  TagWindow window(diskPath, shownPath, dialogs, parent);
  if (!window.Load()) return;
  window.exec();
}

void TagWindow::ApplyGroupRule(bool v1) {
  const bool ticked = v1 ? v1Check_->isChecked() : v2Check_->isChecked();
  std::vector<QWidget*> boxes;
  if (v1) {
    boxes = {track1_, title1_, artist1_, album1_, year1_, comment1_};
  } else {
    boxes = {track2_, title2_, artist2_, album2_, year2_, comment2_, copyright_, composer_, originalArtist_, url_,
             encodedBy_};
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
  SetText(track1_, Text(track2_));
  SetText(title1_, CutAtCharacter(Text(title2_), kId3v1TextWidth));
  SetText(artist1_, CutAtCharacter(Text(artist2_), kId3v1TextWidth));
  SetText(album1_, CutAtCharacter(Text(album2_), kId3v1TextWidth));
  SetText(year1_, Text(year2_));
  // The ID3v2 box may show a genre without a chosen item (as loaded or typed).
  v1LoadedGenre_ = -1;
  SelectGenre1(GenreNamed(FromQString(genre2_->currentText())));
  SetText(comment1_, CutAtCharacter(Text(comment2_), kId3v1TextWidth));
  OnV1Change();
}

void TagWindow::CopyV1ToV2() {
  v2Check_->setChecked(true);
  ApplyGroupRule(false);
  SetText(track2_, Text(track1_));
  SetText(title2_, Text(title1_));
  SetText(artist2_, Text(artist1_));
  SetText(album2_, Text(album1_));
  SetText(year2_, Text(year1_));
  const int index = genre1_->currentIndex();
  genre2_->setCurrentIndex(index);
  if (index < 0) genre2_->setEditText(QString());
  SetText(comment2_, Text(comment1_));
  OnV2Change();
}

TagUpdateRequest TagWindow::BuildRequest() const {
  TagUpdateRequest r;
  if (v1Changed_) {
    r.id3v1 = v1Check_->isChecked() ? TagAction::Write : TagAction::Remove;
    r.v1.title = Text(title1_);
    r.v1.artist = Text(artist1_);
    r.v1.album = Text(album1_);
    r.v1.year = Text(year1_);
    r.v1.comment = Text(comment1_);
    r.v1.track = Text(track1_);
    r.v1.genre = Genre1();
  }
  if (v2Changed_) {
    r.id3v2 = v2Check_->isChecked() ? TagAction::Write : TagAction::Remove;
    Id3v2Tag& t = r.v2;
    t.track = Text(track2_);
    t.title = Text(title2_);
    t.artist = Text(artist2_);
    t.album = Text(album2_);
    t.year = Text(year2_);
    t.genre = Id3v2GenreToWrite(FromQString(genre2_->currentText()));
    t.comment = Text(comment2_);
    t.copyright = Text(copyright_);
    t.composer = Text(composer_);
    t.originalArtist = Text(originalArtist_);
    t.url = Text(url_);
    t.encodedBy = Text(encodedBy_);
  }
  return r;
}

void TagWindow::Update() {
  const TagUpdateResult result = UpdateFileTags(diskPath_, BuildRequest(), layer_);
  if (!result.opened) {
    dialogs_.Message(Gb("无法写入文件：") + shownPath_ + Gb("（") + FileErrorTextGb(result.error) +
                         Gb("）\n标签未更新。"),
                     Gb("错误"), MessageIcon::Error, MessageButtons::Ok);
    return;
  }
  Report(result);
}

void TagWindow::Report(const TagUpdateResult& result) {
  struct Texts { const char* written; const char* writeFailed; const char* removeFailed; };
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
        dialogs_.Message(Gb(texts.removeFailed) + "\n" + FileErrorTextGb(result.error), "Velkaro",
                         MessageIcon::Error, MessageButtons::Ok);
        break;
      case TagOutcome::Untouched:
      case TagOutcome::Removed:
        break;
    }
  }
}

}  // namespace velkaro
