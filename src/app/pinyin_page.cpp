/*
 * Builds the 拼音 page. Two radio buttons choose full pinyin or initials, and a narrow box holds the
 * separator; FillRulePage lays them out above a note on how characters with more than one reading
 * are read. Each of the three controls emits changed when the user touches it. Options reads the
 * controls afresh on every call, so the page keeps no copy of its choice.
 */
#include "app/pinyin_page.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "app/page_controls.h"
#include "app/step_edit.h"
#include "platform/window/qt_text.h"

namespace velkaro {

PinyinPage::PinyinPage(QWidget* parent) : RulePage(parent) {
  auto* group = new QGroupBox("选项", this);
  group->setObjectName("拼音分组框");
  full = MakeRadio("全拼单选框", "全拼（周杰伦 → ZhouJieLun）", group, true);
  initials = MakeRadio("拼音首字母单选框", "首字母（周杰伦 → ZJL）", group);
  separator = MakeRuleBox("拼音分隔符编辑框", "", group, 16);
  separator->setFixedWidth(60);

  auto* styles = new QHBoxLayout;
  styles->addWidget(full);
  styles->addWidget(initials);
  styles->addStretch(1);
  auto* between = new QHBoxLayout;
  between->addWidget(MakeLabel("拼音分隔符标签", "音节之间的分隔符：", group, separator));
  between->addWidget(separator);
  between->addStretch(1);
  FillRulePage(this, group, {styles, between}, "拼音说明",
               "多音字按词读（银行 YinHang、行走 XingZou），人名的姓按姓读（曾 Zeng）；其他字符不变。");

  connect(full, &QRadioButton::clicked, this, &RulePage::changed);
  connect(initials, &QRadioButton::clicked, this, &RulePage::changed);
  connect(separator, &QLineEdit::textChanged, this, &RulePage::changed);
}

PinyinRuleOptions PinyinPage::Options() const {
  PinyinRuleOptions o;
  // Only initials is tested, so with full checked the style is Full. Full starts checked, so one
  // of the pair is always chosen.
  o.pinyin.style = initials->isChecked() ? PinyinStyle::Initials : PinyinStyle::Full;
  // The separator is taken as typed, and an empty box gives an empty separator.
  o.pinyin.separator = FromQString(separator->text());
  return o;
}

}  // namespace velkaro
