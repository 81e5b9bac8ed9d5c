/*
 * Builds the general page: a scope row with three radio buttons, the start and increment boxes and
 * a clear button, above two groups of four boxes for the name and the extension. Each text change
 * in a box and each scope click emits changed; a scope click first greys the group the scope
 * leaves out and disables its boxes. Options copies the raw box texts, numbers included, into
 * GeneralRuleOptions without parsing them. ApplyScope runs once at construction so that the
 * starting state matches the checked name scope.
 */
#include "app/general_page.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <climits>

#include "app/page_controls.h"
#include "app/step_edit.h"
#include "platform/window/qt_text.h"

namespace velkaro {
namespace {

// A group of four labelled boxes in one row, labels above their boxes.
QGroupBox* MakeGroup(const QString& name, const QString& title, const QStringList& labelNames,
                     const QStringList& labelTexts, const QList<QWidget*>& boxes, QList<QWidget*>& labels,
                     QWidget* parent) {
  // The label lists are indexed by box position, so they must be at least as long as the box list
  // and in the same order.
  auto* group = new QGroupBox(title, parent);
  group->setObjectName(name);
  auto* grid = new QGridLayout(group);
  grid->setContentsMargins(4, 0, 4, 2);
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(0);
  for (int i = 0; i < boxes.size(); ++i) {
    // Each label sits in row 0 above its box in row 1 of the same column. The label is also
    // collected so that ApplyScope can grey it later.
    QLabel* label = MakeLabel(labelNames[i], labelTexts[i], group, boxes[i]);
    labels.append(label);
    grid->addWidget(label, 0, i);
    // The boxes were made with the page as parent before the group existed; here they move into
    // the group.
    boxes[i]->setParent(group);
    grid->addWidget(boxes[i], 1, i);
  }
  // The fixed text gets the most room; the digit box the least.
  grid->setColumnStretch(0, 2);
  // Of the spare width (2+3+1+2 = 8 shares), the prefix gets 2/8, the main text 3/8, the digits
  // 1/8 and the suffix 2/8.
  grid->setColumnStretch(1, 3);
  grid->setColumnStretch(2, 1);
  grid->setColumnStretch(3, 2);
  return group;
}

}  // namespace

GeneralPage::GeneralPage(QWidget* parent) : RulePage(parent) {
  nameScope = MakeRadio("常规文件名单选框", "文件名", this);
  extScope = MakeRadio("常规扩展名单选框", "扩展名", this);
  allScope = MakeRadio("常规全部单选框", "全部", this);
  nameScope->setChecked(true);
  start = new StepEdit("起始量编辑框", "0", 8, 0, 99999999, 0, 9999, this);
  increment = new StepEdit("增量编辑框", "1", 6, -99999, 999999, 1, 9999, this);
  clear = new QPushButton("清空", this);
  clear->setObjectName("常规清空按钮");

  namePrefix = MakeRuleBox("文件名前缀编辑框", "", this);
  nameText = MakeRuleBox("文件名编辑框", "", this);
  nameDigits = new StepEdit("文件名位数调节编辑框", "1", 3, 0, 255, 1, 255, this);
  nameSuffix = MakeRuleBox("文件名后缀编辑框", "", this);
  extPrefix = MakeRuleBox("扩展名前缀编辑框", "", this);
  extText = MakeRuleBox("新扩展名编辑框", "", this);
  extDigits = new StepEdit("扩展名位数调节编辑框", "", 3, -32768, 32767, 0, 100, this);
  extSuffix = MakeRuleBox("扩展名后缀编辑框", "", this);
  // The new extension is drawn in red, so it stands out from the name boxes.
  // A lighter red where the desktop's boxes are dark, so it still reads.
  QPalette red = extText->palette();
  // A base lightness under 128 means a dark box background. For example, a lightness of 40 picks
  // (255, 110, 110), and a white base picks pure red.
  red.setColor(QPalette::Text, red.color(QPalette::Base).lightness() < 128 ? QColor(255, 110, 110) : QColor(255, 0, 0));
  extText->setPalette(red);

  // nameLabels_ and extLabels_ are filled here, before ApplyScope runs at the end of the
  // constructor.
  nameGroup = MakeGroup("文件名分组框", "文件名", {"前缀1标签", "文件名标签", "文件名位数调节标签", "后缀1标签"},
                        {"前缀", "主文件名", "位数", "后缀"}, {namePrefix, nameText, nameDigits, nameSuffix},
                        nameLabels_, this);
  extGroup =
      MakeGroup("扩展名分组框", "扩展名", {"前缀2标签", "新扩展名标签", "扩展名位数标签", "后缀2标签"},
                {"前缀", "新扩展名", "位数", "后缀"}, {extPrefix, extText, extDigits, extSuffix}, extLabels_, this);

  auto* top = new QHBoxLayout;
  top->setSpacing(6);
  top->addWidget(MakeLabel("", "作用于：", this));
  top->addWidget(nameScope);
  top->addWidget(extScope);
  top->addWidget(allScope);
  top->addSpacing(12);
  top->addWidget(MakeLabel("", "起始量：", this, start));
  start->FitDigits(8);
  top->addWidget(start);
  top->addWidget(MakeLabel("", "增量", this, increment));
  increment->FitDigits(6);
  top->addWidget(increment);
  top->addStretch(1);
  top->addWidget(clear);

  auto* groups = new QHBoxLayout;
  groups->setSpacing(6);
  groups->addWidget(nameGroup, 1);
  groups->addWidget(extGroup, 1);

  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(4, 2, 4, 0);
  page->setSpacing(0);
  page->addLayout(top);
  page->addLayout(groups);

  // The casts give the initializer list one element type, QLineEdit*, which StepEdit converts to.
  for (QLineEdit* box : {static_cast<QLineEdit*>(start), static_cast<QLineEdit*>(increment), namePrefix, nameText,
                         static_cast<QLineEdit*>(nameDigits), nameSuffix, extPrefix, extText,
                         static_cast<QLineEdit*>(extDigits), extSuffix})
    connect(box, &QLineEdit::textChanged, this, &RulePage::changed);
  const std::pair<QRadioButton*, GeneralScope> scopes[] = {
      {nameScope, GeneralScope::Name}, {extScope, GeneralScope::Extension}, {allScope, GeneralScope::All}};
  for (auto [radio, scope] : scopes) {
    // The structured binding is copied into an init-capture because lambdas cannot capture
    // structured bindings before C++20.
    connect(radio, &QRadioButton::clicked, this, [this, scope = scope] {
      ApplyScope(scope);
      emit changed();
    });
  }
  connect(clear, &QPushButton::clicked, this, &GeneralPage::clearClicked);

  // Run last, once the groups, labels and boxes exist. It matches the name radio checked above, so
  // the extension side starts greyed.
  ApplyScope(GeneralScope::Name);
}

// Name is the fallback whenever neither of the other two buttons is checked.
GeneralScope GeneralPage::Scope() const {
  if (extScope->isChecked()) return GeneralScope::Extension;
  if (allScope->isChecked()) return GeneralScope::All;
  return GeneralScope::Name;
}

GeneralRuleOptions GeneralPage::Options() const {
  GeneralRuleOptions o;
  o.scope = Scope();
  o.start = FromQString(start->text());
  o.increment = FromQString(increment->text());
  o.namePrefix = FromQString(namePrefix->text());
  o.nameText = FromQString(nameText->text());
  o.nameDigits = FromQString(nameDigits->text());
  o.nameSuffix = FromQString(nameSuffix->text());
  o.extPrefix = FromQString(extPrefix->text());
  o.extText = FromQString(extText->text());
  o.extDigits = FromQString(extDigits->text());
  o.extSuffix = FromQString(extSuffix->text());
  return o;
}

// Name is on for Name and All, and the extension side for Extension and All. For example, All
// enables both sides, and Extension disables the four name boxes and greys their group and labels.
void GeneralPage::ApplyScope(GeneralScope scope) {
  const bool name = scope != GeneralScope::Extension;
  const bool ext = scope != GeneralScope::Name;
  SetGreyed(nameGroup, !name);
  for (QWidget* label : nameLabels_) SetGreyed(label, !name);
  for (QWidget* box : {static_cast<QWidget*>(namePrefix), static_cast<QWidget*>(nameText),
                       static_cast<QWidget*>(nameDigits), static_cast<QWidget*>(nameSuffix)})
    box->setEnabled(name);
  SetGreyed(extGroup, !ext);
  for (QWidget* label : extLabels_) SetGreyed(label, !ext);
  for (QWidget* box : {static_cast<QWidget*>(extPrefix), static_cast<QWidget*>(extText),
                       static_cast<QWidget*>(extDigits), static_cast<QWidget*>(extSuffix)})
    box->setEnabled(ext);
}

void GeneralPage::ClearBoxes() {
  // The start box is emptied but the increment box and the scope are not. Each box whose text
  // actually changes emits textChanged, so changed can fire up to nine times.
  for (QLineEdit* box : {namePrefix, nameText, static_cast<QLineEdit*>(nameDigits), nameSuffix, extPrefix, extText,
                         static_cast<QLineEdit*>(extDigits), extSuffix, static_cast<QLineEdit*>(start)})
    box->setText(QString());
}

}  // namespace velkaro
