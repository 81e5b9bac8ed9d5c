/*
 * Builds a status bar of three fixed-width sunken labels, addressed by index 0 to 2, and keeps
 * their widths and the bar's height fitted to the fonts. The constructor sets the starting widths.
 * FitCountPart widens part 0 for the list font. FitToFont runs again on every font or style
 * change, widens part 2 to its texts and sets the bar's height from part 0's font.
 */
#include "app/main_status_bar.h"

#include <QEvent>
#include <QLabel>
#include <QStringList>

#include <algorithm>

namespace velkaro {

MainStatusBar::MainStatusBar(QWidget* parent) : QStatusBar(parent) {
  setObjectName("状态条");
  setSizeGripEnabled(true);
  // This height is only a start; FitToFont replaces it at the end of the constructor.
  setFixedHeight(20);
  const struct {
    const char* name;
    const char* tip;
    int width;
  } parts[] = {{"状态条文件个数", "文件个数", 80}, {"状态条进度", "进度", 247}, {"状态条自动预览", "自动预览", 80}};
  // The index in parts_ follows this table's order: 0 is the file count, 1 the progress, 2 the
  // automatic preview.
  for (int i = 0; i < 3; ++i) {
    auto* label = new QLabel(this);
    label->setObjectName(QString::fromUtf8(parts[i].name));
    label->setToolTip(QString::fromUtf8(parts[i].tip));
    label->setFixedWidth(parts[i].width);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setContentsMargins(2, 0, 2, 0);
    addWidget(label);
    parts_[i] = label;
  }
  FitToFont();
}

QString MainStatusBar::text(int index) const { return parts_[index]->text(); }
void MainStatusBar::setText(int index, const QString& text) { parts_[index]->setText(text); }

namespace {

// The width a part needs to show the widest of its texts at these fonts.
int PartWidth(const QLabel* part, const QStringList& texts, const QFont& other) {
  // The widest text at either font, plus the left and right margins, twice the frame width and 2
  // pixels. For example, 60 pixels of text with 2+2 margins and a frame width of 1 gives 60+4+2+2
  // = 68.
  int text = 0;
  for (const QString& t : texts)
    text = std::max({text, part->fontMetrics().horizontalAdvance(t), QFontMetrics(other).horizontalAdvance(t)});
  const QMargins m = part->contentsMargins();
  return text + m.left() + m.right() + 2 * part->frameWidth() + 2;
}

}  // namespace

void MainStatusBar::FitCountPart(const QFont& listFont) {
  QLabel* count = parts_[0];
  // "0000000个文件" stands for a seven-digit count and is measured at the bar's font and the list
  // font; the part is never narrower than 80.
  count->setFixedWidth(std::max(80, PartWidth(count, {QString::fromUtf8("0000000个文件")}, listFont)));
  FitToFont();
}

void MainStatusBar::FitToFont() {
  // The automatic preview part holds one of two texts; both fit at the bar's font.
  QLabel* autoPreview = parts_[2];
  autoPreview->setFixedWidth(
      std::max(80, PartWidth(autoPreview, {QString::fromUtf8("自动预览－开"), QString::fromUtf8("自动预览－关")},
                             autoPreview->font())));
  // A large desktop font needs a taller bar.
  setFixedHeight(std::max(20, parts_[0]->fontMetrics().height() + 6));
}

void MainStatusBar::changeEvent(QEvent* event) {
  QStatusBar::changeEvent(event);
  // Font and style changes alter text metrics, so part 2 and the height are measured again. Part 0
  // keeps whatever FitCountPart last gave it.
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) FitToFont();
}

}  // namespace velkaro
