#include "app/main_status_bar.h"

#include <QLabel>

#include <algorithm>

namespace velkaro {

MainStatusBar::MainStatusBar(QWidget* parent) : QStatusBar(parent) {
  setObjectName("状态条");
  setSizeGripEnabled(true);
  setFixedHeight(20);
  const struct {
    const char* name;
    const char* tip;
    int width;
  } parts[] = {{"状态条文件个数", "文件个数", 80}, {"状态条进度", "进度", 247}, {"状态条自动预览", "自动预览", 80}};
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
}

QString MainStatusBar::text(int index) const { return parts_[index]->text(); }
void MainStatusBar::setText(int index, const QString& text) { parts_[index]->setText(text); }

void MainStatusBar::FitCountPart(const QFont& listFont) {
  const QString widest = QString::fromUtf8("0000000个文件");
  QLabel* count = parts_[0];
  const int text =
      std::max(QFontMetrics(listFont).horizontalAdvance(widest), count->fontMetrics().horizontalAdvance(widest));
  const QMargins m = count->contentsMargins();
  count->setFixedWidth(std::max(80, text + m.left() + m.right() + 2 * count->frameWidth() + 2));
  // A large desktop font needs a taller bar.
  setFixedHeight(std::max(20, count->fontMetrics().height() + 6));
}

}  // namespace velkaro
