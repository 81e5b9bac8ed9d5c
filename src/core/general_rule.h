#pragma once
// Numbering: prefix, fixed text, zero-padded running number and suffix, for
// the main name, the extension or both.
#include <string>
#include <vector>

#include "core/rename_list.h"

namespace velkaro {

enum class GeneralScope { Name, Extension, All };

// The page's boxes as typed (GB18030); numbers are read from them at each call.
struct GeneralRuleOptions {
  GeneralScope scope = GeneralScope::Name;
  std::string start = "0";
  std::string increment = "1";
  std::string namePrefix, nameText, nameSuffix;
  std::string nameDigits = "1";
  std::string extPrefix, extText, extSuffix;
  std::string extDigits;
};

void ApplyGeneralRule(RenameList& list, int n, const GeneralRuleOptions& options);

}  // namespace velkaro
