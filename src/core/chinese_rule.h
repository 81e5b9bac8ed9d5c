#pragma once
// 简繁转换: names converted to Simplified or Traditional script (OpenCC, after
// the user's corrections; see platform/chinese_script.h).
#include <memory>

#include "core/rename_list.h"
#include "platform/chinese_script.h"

namespace velkaro {

struct ChineseRuleOptions {
  ChineseScript to = ChineseScript::Simplified;
  // The corrections file of the settings folder as it was read; null for none.
  std::shared_ptr<const ChineseCorrections> corrections;
};

// Computes newName of rows 0..n-1: the whole name converted; a name without
// Chinese characters stays as it is.
void ApplyChineseRule(RenameList& list, int n, const ChineseRuleOptions& options);

}  // namespace velkaro
