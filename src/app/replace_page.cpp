/*
 * Builds the 替换/删除 page: find and replace boxes with a case option in a grid, then a row of scope
 * radios and a regex box. Options reads all of these back. Problem asks the regex module for an
 * error only when regex is on and the find text is not empty. ShowPatternState uses that result to
 * turn the find box or the replacement box red, with the message as its tooltip.
 */
#include "app/replace_page.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/page_controls.h"
#include "app/step_edit.h"
#include "core/regex_replace.h"
#include "platform/window/qt_text.h"

namespace velkaro {

ReplacePage::ReplacePage(QWidget* parent) : RulePage(parent) {
  group = new QGroupBox("选项", this);
  group->setObjectName("删除分组框");
  find = MakeRuleBox("查找内容编辑框", "", group);
  replaceWith = MakeRuleBox("替换为编辑框", "", group);
  caseSensitive = MakeCheck("区分大小写选择框", "区分大小写", group);
  nameOnly = MakeRadio("仅文件名单选框", "仅文件名", group, true);
  extOnly = MakeRadio("仅扩展名单选框", "仅扩展名", group);
  both = MakeRadio("替换删除全部单选框", "全部", group);
  regex = MakeCheck("正则表达式", "正则表达式", group);

  auto* grid = new QGridLayout;
  grid->setVerticalSpacing(0);
  grid->addWidget(MakeLabel("", "查找内容", group, find), 0, 0);
  grid->addWidget(find, 0, 1);
  grid->addWidget(caseSensitive, 0, 2);
  grid->addWidget(MakeLabel("", "替换为", group, replaceWith), 1, 0);
  grid->addWidget(replaceWith, 1, 1);
  grid->addWidget(MakeLabel("", "（为空时表示删除‘查找内容’的内容）", group), 1, 2);
  grid->setColumnStretch(1, 1);

  auto* scope = new QHBoxLayout;
  scope->addWidget(MakeLabel("", "应用于：", group));
  scope->addWidget(nameOnly);
  scope->addWidget(extOnly);
  scope->addWidget(both);
  scope->addStretch(1);
  scope->addWidget(regex);

  auto* inner = new QVBoxLayout(group);
  inner->setContentsMargins(4, 0, 4, 0);
  inner->setSpacing(0);
  inner->addLayout(grid);
  inner->addLayout(scope);

  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(4, 0, 4, 0);
  page->addWidget(group);

  // The mark comes first, so that a preview that follows sees the page as it is.
  connect(find, &QLineEdit::textChanged, this, &ReplacePage::ShowPatternState);
  connect(regex, &QAbstractButton::clicked, this, &ReplacePage::ShowPatternState);
  connect(caseSensitive, &QAbstractButton::clicked, this, &ReplacePage::ShowPatternState);
  // Problem reads the find text, the replacement, the case box and the regex box, so a change to
  // any of them marks the boxes again.
  connect(replaceWith, &QLineEdit::textChanged, this, &ReplacePage::ShowPatternState);
  for (QLineEdit* box : {find, replaceWith}) connect(box, &QLineEdit::textChanged, this, &RulePage::changed);
  connect(regex, &QAbstractButton::clicked, this, &RulePage::changed);
  // The scope radios do not affect the pattern, so they only emit changed.
  for (QAbstractButton* button : {static_cast<QAbstractButton*>(caseSensitive), static_cast<QAbstractButton*>(nameOnly),
                                  static_cast<QAbstractButton*>(extOnly), static_cast<QAbstractButton*>(both)})
    connect(button, &QAbstractButton::clicked, this, &RulePage::changed);
}

ReplaceRuleOptions ReplacePage::Options() const {
  ReplaceRuleOptions o;
  o.find = FromQString(find->text());
  o.replacement = FromQString(replaceWith->text());
  o.caseSensitive = caseSensitive->isChecked();
  // nameOnly is never read. The scope keeps the value ReplaceRuleOptions starts with unless
  // extOnly or both is checked.
  if (extOnly->isChecked()) o.scope = ReplaceScope::Extension;
  if (both->isChecked()) o.scope = ReplaceScope::All;
  o.regex = regex->isChecked();
  return o;
}

std::string ReplacePage::Problem() const {
  // With regex off, or nothing to find, there is nothing to report, so plain text never turns a
  // box red.
  if (!regex->isChecked() || find->text().isEmpty()) return {};
  return RegexRuleError(FromQString(find->text()), caseSensitive->isChecked(), FromQString(replaceWith->text()));
}

void ReplacePage::ShowPatternState() {
  // The box at fault turns red: the pattern's when it does not compile,
  // else the replacement's when it names a group the pattern lacks.
  const std::string problem = Problem();
  // The pattern is checked again on its own. If it compiles, a non-empty Problem must come from
  // the replacement.
  const bool patternBad = !problem.empty() && !RegexError(FromQString(find->text()), caseSensitive->isChecked()).empty();
  const QString red("QLineEdit { background-color: #ffc0c0; }");
  // An empty style sheet returns the box to its normal look once the fault is gone.
  find->setStyleSheet(patternBad ? red : QString());
  find->setToolTip(patternBad ? ToQString(problem) : QString());
  replaceWith->setStyleSheet(!problem.empty() && !patternBad ? red : QString());
  replaceWith->setToolTip(!problem.empty() && !patternBad ? ToQString(problem) : QString());
}

}  // namespace velkaro
