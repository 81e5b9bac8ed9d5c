#include "core/replace_rule.h"

#include "core/regex_replace.h"
#include "text/byte_text.h"

namespace velkaro {
namespace {

// The same scopes as the plain rule: the extension is matched without its
// dot, and an extension replaced down to nothing loses the dot too.
void ApplyRegexReplace(RenameList& list, int n, const ReplaceRuleOptions& o) {
  const RegexReplacer regex(o.find, o.caseSensitive);
  if (!regex.Valid() || !regex.ReplacementError(o.replacement).empty()) {
    for (int i = 0; i < n; ++i) list.SetNewName(i, std::string());
    return;
  }
  std::vector<std::string> extensions = SplitNames(list, n);
  const bool name = o.scope != ReplaceScope::Extension, extension = o.scope != ReplaceScope::Name;
  for (int i = 0; i < n; ++i) {
    if (list.item(i).trouble == NameTrouble::RegexLimit) list.ClearTrouble(i);
    bool overLimit = false;
    std::string& main = list.newNameRef(i);
    if (name) {
      RegexReplacer::Result r = regex.ReplaceAll(main, o.replacement);
      if (r.outcome == RegexReplacer::Outcome::Replaced) main = std::move(r.text);
      overLimit = r.outcome == RegexReplacer::Outcome::OverLimit;
    }
    std::string& ext = extensions[i];
    if (extension && !ext.empty() && !overLimit) {
      RegexReplacer::Result r = regex.ReplaceAll(std::string_view(ext).substr(1), o.replacement);
      if (r.outcome == RegexReplacer::Outcome::Replaced) ext = r.text.empty() ? std::string() : "." + r.text;
      overLimit = r.outcome == RegexReplacer::Outcome::OverLimit;
    }
    if (overLimit) {
      // No name rather than a guess; the row fails and says why.
      main.clear();
      list.SetTrouble(i, NameTrouble::RegexLimit);
      continue;
    }
    main.append(ext);
  }
}

}  // namespace

void ApplyReplaceRule(RenameList& list, int n, const ReplaceRuleOptions& o) {
  if (o.regex && !o.find.empty()) {  // an empty box changes nothing, as without regex
    ApplyRegexReplace(list, n, o);
    return;
  }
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
