#pragma once
// Page "大小写": letter case of the main name and of the extension.
#include "app/rule_page.h"

class QGroupBox;
class QRadioButton;

namespace velkaro {

class CasePage : public RulePage {
  Q_OBJECT
 public:
  explicit CasePage(QWidget* parent = nullptr);
  std::optional<RuleChoice> Rule() const override { return Options(); }
  // The page's rule options as its controls hold them now.
  CaseRuleOptions Options() const;

  QGroupBox* nameGroup;
  QGroupBox* extGroup;
  // Upper case, lower case, first letter upper, first letter lower.
  QRadioButton* name[4];
  QRadioButton* ext[4];
};

}  // namespace velkaro
