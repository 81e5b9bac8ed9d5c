#pragma once
// Page "简繁转换": names converted to Simplified or Traditional script, after
// the user's corrections in the settings folder.
#include "app/rule_page.h"

class QComboBox;
class QLabel;

namespace velkaro {

class ChinesePage : public RulePage {
  Q_OBJECT
 public:
  explicit ChinesePage(QWidget* parent = nullptr);
  std::optional<RuleChoice> Rule() const override { return Options(); }
  std::string Problem() const override;
  // The page's rule options as its controls hold them now, with the
  // corrections file as it stands now.
  ChineseRuleOptions Options() const;

  QComboBox* to;  // 简体, 繁體, 繁體（台灣）, 繁體（香港）
  QLabel* note;
};

}  // namespace velkaro
