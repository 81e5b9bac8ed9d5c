#pragma once
// Page "插入": insert a text into the main name and the extension, at a
// position or at the end.
#include "app/rule_page.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace velkaro {

class StepEdit;

class InsertPage : public RulePage {
  Q_OBJECT
 public:
  explicit InsertPage(QWidget* parent = nullptr);
  std::optional<RuleChoice> Rule() const override { return Options(); }
  // The page's rule options as its controls hold them now.
  InsertRuleOptions Options() const;

  QLineEdit* nameText;
  QLineEdit* extText;
  QLabel* extLabel;
  QCheckBox* keepConsistent;
  QRadioButton* nameAtPosition;
  StepEdit* namePosition;
  QRadioButton* nameAtEnd;
  QRadioButton* extAtPosition;
  StepEdit* extPosition;
  QRadioButton* extAtEnd;
};

}  // namespace velkaro
