#pragma once
// Replace or delete: every occurrence of a text in the main name, the
// extension or both, each part searched on its own.
#include <string>

#include "core/rename_list.h"

namespace velkaro {

enum class ReplaceScope { Name, Extension, All };

// The page's inputs as typed (GB18030).
struct ReplaceRuleOptions {
  std::string find;
  std::string replacement;  // "" deletes
  bool caseSensitive = false;
  ReplaceScope scope = ReplaceScope::Name;
  // find is a regular expression (see regex_replace.h). A pattern that does
  // not compile, or a replacement naming a group it does not have, gives
  // every item an empty new name; a name whose matching passes the engine's
  // limits gets none and the trouble RegexLimit.
  bool regex = false;
};

void ApplyReplaceRule(RenameList& list, int n, const ReplaceRuleOptions& options);

}  // namespace velkaro
