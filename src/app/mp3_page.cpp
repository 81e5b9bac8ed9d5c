#include "app/mp3_page.h"

#include <QComboBox>
#include <QLabel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "app/page_controls.h"
#include "app/step_edit.h"

namespace velkaro {

Mp3Page::Mp3Page(QWidget* parent) : RulePage(parent) {
  v1First = MakeRadio("V1优先单选框", "ID3v1.x优先", this);
  v2First = MakeRadio("V2优先单选框", "ID3v2.x优先", this, true);
  presets = new QComboBox(this);
  presets->setObjectName("预定义方案组合框");
  presets->addItems({"艺术家-歌曲名", "艺术家-专辑-歌曲名", "艺术家-专辑-年代-歌曲名", "艺术家-专辑-年代-歌曲名-音轨"});
  presets->setCurrentIndex(-1);
  pattern = MakeRuleBox("MP3命名规则编辑框", "", this, 50);
  reference = MakeRuleBox("参照编辑框", "", this);
  reference->setReadOnly(true);
  QPalette grey = reference->palette();
  grey.setColor(QPalette::Base, QColor(128, 128, 128));
  grey.setColor(QPalette::Text, Qt::white);
  reference->setPalette(grey);

  const char* const names[6] = {"艺术家超级按钮", "歌曲名超级按钮", "专辑超级按钮", "音轨超级按钮", "年代超级按钮", "流派超级按钮"};
  const char* const fields[6] = {"艺术家", "歌曲名", "专辑", "音轨", "年代", "流派"};
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(3);
  for (int i = 0; i < 6; ++i) {
    auto* b = new QPushButton(QString("#%1-%2").arg(i + 1).arg(QString::fromUtf8(fields[i])), this);
    b->setObjectName(QString::fromUtf8(names[i]));
    b->setProperty("tag", QString::number(51 + i));
    b->setProperty("field", QString::fromUtf8(fields[i]));
    fieldButtons[i] = b;
    buttons->addWidget(b);
  }

  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(4, 1, 4, 1);
  grid->setVerticalSpacing(1);
  auto* first = new QHBoxLayout;
  first->addWidget(v1First);
  first->addWidget(v2First);
  first->addSpacing(16);
  first->addWidget(MakeLabel("", "预定义方案：", this));
  first->addWidget(presets, 1);
  grid->addLayout(first, 0, 0, 1, 2);
  grid->addWidget(MakeLabel("", "命名规则：", this), 1, 0);
  grid->addWidget(pattern, 1, 1);
  grid->addLayout(buttons, 2, 0, 1, 2);
  grid->addWidget(reference, 3, 0, 1, 2);
}

}  // namespace velkaro
