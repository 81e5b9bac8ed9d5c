#include "app/case_page.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/page_controls.h"

namespace velkaro {
namespace {

const char* const kTexts[4] = {"全部大写", "全部小写", "首字母大写", "首字母小写"};

QGroupBox* MakeCaseGroup(const QString& name, const QString& title, const QString (&radioNames)[4],
                         QRadioButton* (&radios)[4], QWidget* parent) {
  auto* group = new QGroupBox(title, parent);
  group->setObjectName(name);
  auto* layout = new QGridLayout(group);
  layout->setContentsMargins(8, 2, 8, 2);
  layout->setVerticalSpacing(4);
  for (int i = 0; i < 4; ++i) {
    radios[i] = MakeRadio(radioNames[i], kTexts[i], group, i == 0);
    layout->addWidget(radios[i], i / 2, i % 2);
  }
  return group;
}

}  // namespace

CasePage::CasePage(QWidget* parent) : RulePage(parent) {
  const QString nameNames[4] = {"文件名全部大写单选框", "文件名全部小写单选框", "文件名首字母大写单选框",
                                "文件名首字母小写单选框"};
  const QString extNames[4] = {"扩展名全部大写单选框", "扩展名全部小写单选框", "扩展名首字母大写单选框",
                               "扩展名首字母小写单选框"};
  nameGroup = MakeCaseGroup("分组框6", "文件名", nameNames, name, this);
  extGroup = MakeCaseGroup("分组框7", "扩展名", extNames, ext, this);
  auto* page = new QHBoxLayout(this);
  page->setContentsMargins(6, 0, 6, 2);
  page->addWidget(nameGroup, 1);
  page->addWidget(extGroup, 1);

  for (int i = 0; i < 4; ++i) {
    connect(name[i], &QRadioButton::clicked, this, &RulePage::changed);
    connect(ext[i], &QRadioButton::clicked, this, &RulePage::changed);
  }
}

CaseRuleOptions CasePage::Options() const {
  // The radio buttons stand in the order of the modes.
  const CaseMode modes[4] = {CaseMode::Upper, CaseMode::Lower, CaseMode::FirstUpper, CaseMode::FirstLower};
  CaseRuleOptions o;
  for (int i = 0; i < 4; ++i) {
    if (name[i]->isChecked()) o.name = modes[i];
    if (ext[i]->isChecked()) o.ext = modes[i];
  }
  return o;
}

}  // namespace velkaro
