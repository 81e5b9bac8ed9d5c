#pragma once
// Page "大小写": letter case of the main name and of the extension, and the
// width of ASCII characters (全角转半角).
#include "app/rule_page.h"

class QComboBox;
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
  QGroupBox* widthGroup;
  // Upper case, lower case, first letter upper, first letter lower, 不变.
  QRadioButton* name[5];
  QRadioButton* ext[5];
  QComboBox* width;  // 不变, 全角转半角, 半角转全角
};

}  // namespace velkaro
