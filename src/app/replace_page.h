#pragma once
// Page "替换/删除": replace or delete a text in the main name, the extension or both.
#include "app/rule_page.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;

namespace velkaro {

class ReplacePage : public RulePage {
  Q_OBJECT
 public:
  explicit ReplacePage(QWidget* parent = nullptr);
  std::optional<RuleChoice> Rule() const override { return Options(); }
  // The page's rule options as its controls hold them now.
  ReplaceRuleOptions Options() const;
  std::string Problem() const override;

  QGroupBox* group;
  QLineEdit* find;
  QLineEdit* replaceWith;
  QCheckBox* caseSensitive;
  QRadioButton* nameOnly;
  QRadioButton* extOnly;
  QRadioButton* both;
  QCheckBox* regex;

 private:
  // Marks the find box red with the reason while its pattern does not compile.
  void ShowPatternState();
};

}  // namespace velkaro
