#pragma once
// Small builders for the controls of the rule pages, each with its objectName.
#include <QCheckBox>
#include <QRadioButton>

namespace velkaro {

inline QRadioButton* MakeRadio(const QString& name, const QString& text, QWidget* parent, bool checked = false) {
  auto* radio = new QRadioButton(text, parent);
  radio->setObjectName(name);
  radio->setChecked(checked);
  return radio;
}

inline QCheckBox* MakeCheck(const QString& name, const QString& text, QWidget* parent) {
  auto* box = new QCheckBox(text, parent);
  box->setObjectName(name);
  return box;
}

}  // namespace velkaro
