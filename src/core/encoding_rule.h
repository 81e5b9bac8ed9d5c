#pragma once
// 文件名编码: names whose bytes are not UTF-8 (legacy names from old systems)
// read in a code page and written anew in UTF-8.
#include "core/rename_list.h"
#include "platform/legacy_text.h"

namespace velkaro {

struct EncodingRuleOptions {
  CodePage from = CodePage::Auto;  // Auto: each name read by its most plausible code page
};

// The code pages a name can be converted from, in the order a list shows
// them: every one but UTF-8.
std::vector<CodePage> EncodingRuleCodePages();

// Computes newName of rows 0..n-1: a legacy name read in the code page, as
// UTF-8; a UTF-8 (or ASCII) name as it is. A legacy name the code page does
// not read whole gets no name and the trouble NoReading, so the run leaves
// it where it is and says why.
void ApplyEncodingRule(RenameList& list, int n, const EncodingRuleOptions& options);

}  // namespace velkaro
