#pragma once
// Letter case of the main name and of the extension, ASCII letters only, and
// the width of ASCII characters (全角转半角 and back).
#include <string>
#include <string_view>

#include "core/rename_list.h"

namespace velkaro {

enum class CaseMode { Upper, Lower, FirstUpper, FirstLower, Keep };

// Keep: widths as they are; Half: full-width letters, digits, punctuation and
// the ideographic space become ASCII; Full: the other way.
enum class WidthMode { Keep, Half, Full };

struct CaseRuleOptions {
  CaseMode name = CaseMode::Upper;
  CaseMode ext = CaseMode::Upper;
  WidthMode width = WidthMode::Keep;  // of both parts, before their case
};

// Converts the first ASCII letter of the part; every other byte is kept.
// Multi-byte characters are stepped over whole, so a trail byte in the letter
// range is never taken for a letter.
std::string CaseFirstLetter(std::string_view part, bool upper);

void ApplyCaseRule(RenameList& list, int n, const CaseRuleOptions& options);

}  // namespace velkaro
