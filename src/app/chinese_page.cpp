/*
 * Builds the script conversion page: one combo box of target scripts, each item carrying its
 * ChineseScript as int data, and a note naming the user's corrections file. Options and Problem
 * both read the script from the current item's data rather than from its position.
 */
#include "app/chinese_page.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

#include "platform/run_directory.h"
#include "platform/window/qt_text.h"

namespace velkaro {

ChinesePage::ChinesePage(QWidget* parent) : RulePage(parent) {
  auto* group = new QGroupBox("选项", this);
  group->setObjectName("简繁转换分组框");
  to = new QComboBox(group);
  to->setObjectName("简繁转换组合框");
  for (ChineseScript script : kChineseScripts)
    to->addItem(QString::fromUtf8(ChineseScriptLabel(script)), static_cast<int>(script));

  auto* choice = new QHBoxLayout;
  choice->addWidget(MakeLabel("", "转换为：", group, to));
  choice->addWidget(to);
  choice->addStretch(1);
  // The corrections file's path is worked out once, when the page is built, and shown in the note.
  const QString file = QString::fromStdString(JoinPath(SettingsDirectory(), kChineseCorrectionsFile));
  note = FillRulePage(this, group, {choice}, "简繁转换说明",
                      "按词转换（OpenCC）。自己的修正先于词典：每行“原字 改为”，写在 " + file + " 中。");
  // The note can be selected so that the path can be copied.
  note->setTextInteractionFlags(Qt::TextSelectableByMouse);

  connect(to, &QComboBox::currentIndexChanged, this, &RulePage::changed);
}

ChineseRuleOptions ChinesePage::Options() const {
  ChineseRuleOptions o;
  o.to = static_cast<ChineseScript>(to->currentData().toInt());
  o.corrections = SettingsChineseCorrections();
  return o;
}

std::string ChinesePage::Problem() const {
  std::string why;
  // An empty string means the chosen script's dictionary opened. Otherwise the reason given by the
  // converter is shown after a fixed prefix.
  if (ChineseConverterReady(static_cast<ChineseScript>(to->currentData().toInt()), &why)) return {};
  return FromQString("无法打开简繁转换的词典：" + QString::fromStdString(why));
}

}  // namespace velkaro
