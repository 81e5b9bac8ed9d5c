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
  // The case rule's issue adds its options struct to RuleChoice and returns it here.
  std::optional<RuleChoice> Rule() const override { return std::nullopt; }

  QGroupBox* nameGroup;
  QGroupBox* extGroup;
  // Upper case, lower case, first letter upper, first letter lower.
  QRadioButton* name[4];
  QRadioButton* ext[4];
};

}  // namespace velkaro
