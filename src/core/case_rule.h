#pragma once
// Letter case of the main name and of the extension, ASCII letters only.
#include <string>
#include <string_view>

#include "core/rename_list.h"

namespace velkaro {

enum class CaseMode { Upper, Lower, FirstUpper, FirstLower };

struct CaseRuleOptions {
  CaseMode name = CaseMode::Upper;
  CaseMode ext = CaseMode::Upper;
};

// Converts the first ASCII letter of the part; every other byte is kept.
// Multi-byte characters are stepped over whole, so a trail byte in the letter
// range is never taken for a letter.
std::string CaseFirstLetter(std::string_view part, bool upper);

void ApplyCaseRule(RenameList& list, int n, const CaseRuleOptions& options);

}  // namespace velkaro
