/*
 * Builds the "插入" page, which has two text boxes, a keep-consistent check, and, for both the name
 * and the extension, a choice between a numbered position and the end. Every text edit, radio
 * click or position edit ends in the page's changed signal, which the owner uses to run a preview.
 * Options reads the controls back into InsertRuleOptions whenever it is asked. While "保持一致" is
 * ticked, the extension box is disabled and mirrors the name box.
 */
#include "app/insert_page.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "app/page_controls.h"
#include "app/step_edit.h"
#include "platform/window/qt_text.h"

namespace velkaro {

InsertPage::InsertPage(QWidget* parent) : RulePage(parent) {
  nameText = MakeRuleBox("插入到文件名的字符编辑框", "", this);
  extText = MakeRuleBox("插入到扩展名的字符编辑框", "", this);
  extLabel = MakeLabel("插入扩展名标签", "扩展名：", this, extText);
  keepConsistent = MakeCheck("保持一致选择框", "保持一致", this);
  nameAtPosition = MakeRadio("插入文件名位置单选框", "插入到第", this);
  // Both position boxes are built with the same arguments and start out showing "1".
  namePosition = new StepEdit("插入文件名位置编辑框", "1", 3, 0, 255, 1, 255, this);
  nameAtEnd = MakeRadio("插入文件名尾单选框", "文件名尾", this);
  extAtPosition = MakeRadio("插入扩展名位置单选框", "插入到第", this);
  extPosition = new StepEdit("插入扩展名位置编辑框", "1", 3, 0, 255, 1, 255, this);
  extAtEnd = MakeRadio("插入扩展名尾单选框", "扩展名尾", this);
  // The two pairs of radio buttons are independent choices.
  auto* nameChoice = new QButtonGroup(this);
  // Each QButtonGroup limits exclusivity to its own two buttons. Left alone, all four radios share
  // this page as parent, so they would exclude each other, and ticking "扩展名尾" would untick the
  // name's choice.
  nameChoice->addButton(nameAtPosition);
  nameChoice->addButton(nameAtEnd);
  auto* extChoice = new QButtonGroup(this);
  extChoice->addButton(extAtPosition);
  extChoice->addButton(extAtEnd);
  // Both parts start at a position, so both position boxes start enabled, which matches the rule
  // in the click handler below.
  nameAtPosition->setChecked(true);
  extAtPosition->setChecked(true);
  namePosition->setAccessibleName("插入到文件名的位置");
  extPosition->setAccessibleName("插入到扩展名的位置");
  namePosition->setFixedWidth(50);
  extPosition->setFixedWidth(50);

  // Row 0 holds the texts across columns 0 to 5. Rows 1 and 2 each hold a label in column 0 and a
  // placement line spanning columns 1 to 5.
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(6, 3, 6, 3);
  grid->setVerticalSpacing(2);
  grid->addWidget(MakeLabel("", "欲插入的字符：", this), 0, 0);
  grid->addWidget(MakeLabel("", "文件名：", this, nameText), 0, 1);
  grid->addWidget(nameText, 0, 2);
  grid->addWidget(extLabel, 0, 3);
  grid->addWidget(extText, 0, 4);
  grid->addWidget(keepConsistent, 0, 5);

  const std::tuple<QString, QRadioButton*, StepEdit*, QRadioButton*> rows[] = {
      {"插入到文件名：", nameAtPosition, namePosition, nameAtEnd},
      {"插入到扩展名：", extAtPosition, extPosition, extAtEnd}};
  int row = 1;
  for (const auto& [text, atPosition, position, atEnd] : rows) {
    auto* line = new QHBoxLayout;
    line->addWidget(atPosition);
    line->addWidget(position);
    line->addWidget(MakeLabel("", "个位置", this));
    line->addSpacing(12);
    line->addWidget(atEnd);
    line->addStretch(1);
    grid->addWidget(MakeLabel("", text, this), row, 0);
    grid->addLayout(line, row, 1, 1, 5);
    ++row;
  }
  // Only the two text-box columns stretch, so extra width goes to the boxes while the labels and
  // the check keep their natural size.
  grid->setColumnStretch(2, 1);
  grid->setColumnStretch(4, 1);

  // Example: with the box ticked, typing "a" into the name sets the extension to "a". That raises
  // extText's textChanged, which is connected to changed below, so exactly one preview runs. When
  // the texts already match, or the box is unticked, the name box reports its own change.
  connect(nameText, &QLineEdit::textChanged, this, [this](const QString& text) {
    // While the texts are kept consistent the copy's own change runs the preview.
    if (keepConsistent->isChecked() && extText->text() != text) {
      extText->setText(text);
    } else {
      emit changed();
    }
  });
  // The casts let the two StepEdit position boxes sit in one list with extText, so all three
  // report every edit straight to changed.
  for (QLineEdit* box : {extText, static_cast<QLineEdit*>(namePosition), static_cast<QLineEdit*>(extPosition)})
    connect(box, &QLineEdit::textChanged, this, &RulePage::changed);
  // A position box is disabled while its part takes the text at its end, and keeps its number.
  const std::pair<QRadioButton*, QLineEdit*> places[] = {
      {nameAtPosition, namePosition}, {nameAtEnd, namePosition}, {extAtPosition, extPosition}, {extAtEnd, extPosition}};
  // Only clicked is connected, so a box's enabled state follows user clicks; setChecked from code
  // leaves it as it is.
  for (auto [radio, position] : places) {
    connect(radio, &QRadioButton::clicked, this, [this, radio = radio, position = position] {
      // The captured radio decides: a "插入到第" radio enables its box, an end radio disables it, and
      // the number typed in the box is left alone.
      position->setEnabled(radio == nameAtPosition || radio == extAtPosition);
      emit changed();
    });
  }
  // Ticking greys the label, disables the extension box and copies the name text into it, and that
  // copy raises one preview. Unticking re-enables the box, keeps its text and emits nothing.
  connect(keepConsistent, &QCheckBox::clicked, this, [this](bool ticked) {
    SetGreyed(extLabel, ticked);
    extText->setEnabled(!ticked);
    if (ticked) extText->setText(nameText->text());
  });
}

// The positions are passed on as the raw box text, with no parsing here. A position that is
// disabled because End is chosen still carries its number.
InsertRuleOptions InsertPage::Options() const {
  InsertRuleOptions o;
  o.nameText = FromQString(nameText->text());
  o.extText = FromQString(extText->text());
  o.namePlace = nameAtEnd->isChecked() ? InsertPlace::End : InsertPlace::Position;
  o.namePosition = FromQString(namePosition->text());
  o.extPlace = extAtEnd->isChecked() ? InsertPlace::End : InsertPlace::Position;
  o.extPosition = FromQString(extPosition->text());
  return o;
}

}  // namespace velkaro
