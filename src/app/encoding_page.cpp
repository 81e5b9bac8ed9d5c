/*
 * Builds the encoding page: one combo box of the code pages the rule offers, each item carrying
 * its CodePage as int data, and an explanatory note. Any index change emits changed, and Options
 * casts the current item's data back.
 */
#include "app/encoding_page.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

#include "platform/codepage.h"
#include "platform/window/qt_text.h"

namespace velkaro {

EncodingPage::EncodingPage(QWidget* parent) : RulePage(parent) {
  auto* group = new QGroupBox("选项", this);
  group->setObjectName("文件名编码分组框");
  from = new QComboBox(group);
  from->setObjectName("文件名编码组合框");
  // Storing the enum as item data frees the list order from the enum's values.
  for (CodePage page : EncodingRuleCodePages()) from->addItem(ToQString(CodePageLabel(page)), static_cast<int>(page));

  auto* choice = new QHBoxLayout;
  choice->addWidget(MakeLabel("", "原来的编码：", group, from));
  choice->addWidget(from);
  choice->addStretch(1);
  FillRulePage(this, group, {choice}, "文件名编码说明",
               "把不是 UTF-8 的旧文件名（标有〔GBK〕等）按所选编码读出，改为 UTF-8 文件名；"
               "已是 UTF-8 的文件名保持不变。");

  connect(from, &QComboBox::currentIndexChanged, this, &RulePage::changed);
}

EncodingRuleOptions EncodingPage::Options() const {
  EncodingRuleOptions o;
  o.from = static_cast<CodePage>(from->currentData().toInt());
  return o;
}

}  // namespace velkaro
