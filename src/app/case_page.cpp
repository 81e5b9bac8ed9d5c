/*
 * Builds the case page: two groups of five radio buttons, one for the main name and one for the
 * extension, and a width combo box, all side by side. Each radio click and each combo index change
 * emits changed. Options reads the checked buttons and the combo index back into a
 * CaseRuleOptions. It relies on both groups creating their buttons in the same order as its mode
 * table.
 */
#include "app/case_page.h"

#include <algorithm>

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/page_controls.h"

namespace velkaro {
namespace {

// The five button texts in mode order, shared by both groups; only the object names differ between
// them.
const char* const kTexts[5] = {"全部大写", "全部小写", "首字母大写", "首字母小写", "不变"};

QGroupBox* MakeCaseGroup(const QString& name, const QString& title, const QString (&radioNames)[5],
                         QRadioButton* (&radios)[5], QWidget* parent) {
  auto* group = new QGroupBox(title, parent);
  group->setObjectName(name);
  auto* layout = new QGridLayout(group);
  layout->setContentsMargins(8, 0, 8, 0);
  layout->setVerticalSpacing(0);
  // Two columns, so that the page fits the window's least width beside the
  // width choice; 不变 takes a third row.
  const int places[5][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}};
  for (int i = 0; i < 5; ++i) {
    radios[i] = MakeRadio(radioNames[i], kTexts[i], group, i == 0);
    layout->addWidget(radios[i], places[i][0], places[i][1]);
  }
  return group;
}

}  // namespace

CasePage::CasePage(QWidget* parent) : RulePage(parent) {
  const QString nameNames[5] = {"文件名全部大写单选框", "文件名全部小写单选框", "文件名首字母大写单选框",
                                "文件名首字母小写单选框", "文件名大小写不变单选框"};
  const QString extNames[5] = {"扩展名全部大写单选框", "扩展名全部小写单选框", "扩展名首字母大写单选框",
                               "扩展名首字母小写单选框", "扩展名大小写不变单选框"};
  nameGroup = MakeCaseGroup("分组框6", "文件名", nameNames, name, this);
  extGroup = MakeCaseGroup("分组框7", "扩展名", extNames, ext, this);

  widthGroup = new QGroupBox("全角/半角", this);
  widthGroup->setObjectName("全角半角分组框");
  width = new QComboBox(widthGroup);
  width->setObjectName("全角半角组合框");
  width->setAccessibleName("全角/半角");
  for (const char* text : {"不变", "全角转半角", "半角转全角"}) width->addItem(QString::fromUtf8(text));
  auto* widthLayout = new QVBoxLayout(widthGroup);
  widthLayout->setContentsMargins(8, 2, 8, 2);
  widthLayout->addWidget(width);
  widthLayout->addStretch(1);

  auto* page = new QHBoxLayout(this);
  page->setContentsMargins(6, 0, 6, 2);
  page->addWidget(nameGroup, 1);
  page->addWidget(extGroup, 1);
  page->addWidget(widthGroup, 0);

  // clicked, unlike toggled, is not emitted when code calls setChecked, so only a user's choice
  // reports a change.
  for (int i = 0; i < 5; ++i) {
    connect(name[i], &QRadioButton::clicked, this, &RulePage::changed);
    connect(ext[i], &QRadioButton::clicked, this, &RulePage::changed);
  }
  connect(width, &QComboBox::currentIndexChanged, this, &RulePage::changed);
}

CaseRuleOptions CasePage::Options() const {
  // The radio buttons stand in the order of the modes.
  const CaseMode modes[5] = {CaseMode::Upper, CaseMode::Lower, CaseMode::FirstUpper, CaseMode::FirstLower,
                             CaseMode::Keep};
  const WidthMode widths[3] = {WidthMode::Keep, WidthMode::Half, WidthMode::Full};
  CaseRuleOptions o;
  // The buttons of one group share that group as parent, so at most one is checked. If none is
  // checked, the field keeps CaseRuleOptions' default.
  for (int i = 0; i < 5; ++i) {
    if (name[i]->isChecked()) o.name = modes[i];
    if (ext[i]->isChecked()) o.ext = modes[i];
  }
  // currentIndex is -1 when the combo box is empty; clamping turns that into 0, so the width falls
  // back to Keep.
  o.width = widths[std::clamp(width->currentIndex(), 0, 2)];
  return o;
}

}  // namespace velkaro
