#include "core/replace_rule.h"

#include "core/text_rules.h"

namespace velkaro {

void ApplyReplaceRule(RenameList& list, int n, const ReplaceRuleOptions& o) {
  std::vector<std::string> extensions = SplitNames(list, n);
  if (o.scope == ReplaceScope::Name || o.scope == ReplaceScope::All) {
    for (int i = 0; i < n; ++i) {
      std::string& main = list.newNameRef(i);
      main = ReplaceAll(main, o.find, o.replacement, 1, o.caseSensitive);
    }
  }
  if (o.scope == ReplaceScope::Extension || o.scope == ReplaceScope::All) {
    for (auto& ext : extensions) {
      // The search starts after the dot, so the dot itself is never matched;
      // an extension deleted down to its dot loses the dot too.
      ext = ReplaceAll(ext, o.find, o.replacement, 2, o.caseSensitive);
      if (ext == ".") ext.clear();
    }
  }
  for (int i = 0; i < n; ++i) list.newNameRef(i).append(extensions[i]);
}

}  // namespace velkaro
