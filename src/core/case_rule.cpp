/*
 * Each row's newName is split into a main name and an extension. Each part gets the width mode
 * first and then its own case mode, and the parts are joined again. For example, "ab.TXT" with
 * name Upper and ext Lower becomes "AB.txt".
 */
#include "core/case_rule.h"

#include "platform/width_forms.h"
#include "text/byte_text.h"
#include "text/characters.h"
#include "text/letter_case.h"

namespace velkaro {
namespace {

std::string Convert(std::string_view part, CaseMode mode) {
  switch (mode) {
    case CaseMode::Upper:
      return UpperCase(part);
    case CaseMode::Lower:
      return LowerCase(part);
    case CaseMode::FirstUpper:
      return CaseFirstLetter(part, true);
    case CaseMode::FirstLower:
      return CaseFirstLetter(part, false);
    case CaseMode::Keep:
      break;
  }
  return std::string(part);
}

// The extension's own dot stays a dot whatever the width.
std::string Widen(std::string_view part, WidthMode width, bool extension) {
  if (width == WidthMode::Keep) return std::string(part);
  if (width == WidthMode::Half) return ToHalfWidth(part);
  // An extension part starts with its dot, so only the bytes after it are widened.
  if (extension && !part.empty()) return "." + ToFullWidth(part.substr(1));
  return ToFullWidth(part);
}

}  // namespace

std::string CaseFirstLetter(std::string_view part, bool upper) {
  for (size_t i = 0; i < part.size(); i += CharLength(part, i)) {
    std::string_view ch = part.substr(i, 1);
    if (IsAsciiLetter(ch))
      return ReplaceAt(part, static_cast<int64_t>(i) + 1, 1, upper ? UpperCase(ch) : LowerCase(ch));
  }
  return std::string(part);
}

void ApplyCaseRule(RenameList& list, int n, const CaseRuleOptions& o) {
  // After SplitNames, newNameRef(i) holds the main name and extensions[i] holds that row's
  // extension.
  std::vector<std::string> extensions = SplitNames(list, n);
  for (int i = 0; i < n; ++i) {
    std::string& main = list.newNameRef(i);
    main = Convert(Widen(main, o.width, false), o.name);
    main.append(Convert(Widen(extensions[i], o.width, true), o.ext));
  }
}

}  // namespace velkaro
