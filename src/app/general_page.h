#pragma once
// Page "常规": numbering with prefix, fixed text, zero-padded number and
// suffix, for the main name and the extension.
#include <QRadioButton>

#include "app/rule_page.h"
#include "core/general_rule.h"

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace velkaro {

class StepEdit;

class GeneralPage : public RulePage {
  Q_OBJECT
 public:
  explicit GeneralPage(QWidget* parent = nullptr);

  std::optional<RuleChoice> Rule() const override { return RuleChoice{Options()}; }
  GeneralRuleOptions Options() const;
  GeneralScope Scope() const;

  // Greys and disables the group boxes the scope leaves alone.
  void ApplyScope(GeneralScope scope);
  // Empties the eight name and extension boxes and the start box, in this
  // order, disabled ones too; the increment keeps its text. Each emptied box
  // raises its own change, so the caller turns automatic preview off around it.
  void ClearBoxes();

  QRadioButton* nameScope;
  QRadioButton* extScope;
  QRadioButton* allScope;
  StepEdit* start;
  StepEdit* increment;
  QPushButton* clear;
  QGroupBox* nameGroup;
  QLineEdit* namePrefix;
  QLineEdit* nameText;
  StepEdit* nameDigits;
  QLineEdit* nameSuffix;
  QGroupBox* extGroup;
  QLineEdit* extPrefix;
  QLineEdit* extText;
  StepEdit* extDigits;
  QLineEdit* extSuffix;

 signals:
  void clearClicked();

 private:
  QList<QWidget*> nameLabels_, extLabels_;
};

}  // namespace velkaro
