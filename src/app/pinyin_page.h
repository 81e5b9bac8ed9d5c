#pragma once
// Page "拼音": the Han characters of names written in pinyin, in full or as
// initials, with a separator between syllables.
#include "app/rule_page.h"

class QLineEdit;
class QRadioButton;

namespace velkaro {

class PinyinPage : public RulePage {
  Q_OBJECT
 public:
  explicit PinyinPage(QWidget* parent = nullptr);
  std::optional<RuleChoice> Rule() const override { return Options(); }
  // The page's rule options as its controls hold them now.
  PinyinRuleOptions Options() const;

  QRadioButton* full;      // 全拼: ZhouJieLun
  QRadioButton* initials;  // 首字母: ZJL
  QLineEdit* separator;
};

}  // namespace velkaro
