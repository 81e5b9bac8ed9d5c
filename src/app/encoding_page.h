#pragma once
// Page "文件名编码": names that are not UTF-8 (GBK, Big5, Latin-1 ... bytes
// from old systems) converted to UTF-8 from a chosen code page.
#include "app/rule_page.h"

class QComboBox;

namespace velkaro {

class EncodingPage : public RulePage {
  Q_OBJECT
 public:
  explicit EncodingPage(QWidget* parent = nullptr);
  std::optional<RuleChoice> Rule() const override { return Options(); }
  // The page's rule options as its controls hold them now.
  EncodingRuleOptions Options() const;

  QComboBox* from;  // the code page the names are read in, 自动 first
};

}  // namespace velkaro
