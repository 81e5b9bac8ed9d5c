#include "core/rule_choice.h"

namespace velkaro {
namespace {

template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
// Spelled out for clang 14 (the fuzz targets' compiler), which does not deduce it.
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

}  // namespace

bool PreviewsAllItems(const RuleChoice& rule) {
  return std::visit(
      Overloaded{[](const GeneralRuleOptions&) { return false; }, [](const ReplaceRuleOptions&) { return false; },
                 [](const InsertRuleOptions&) { return false; }, [](const CaseRuleOptions&) { return false; },
                 [](const Mp3RuleOptions&) { return true; }, [](const EncodingRuleOptions&) { return false; },
                 [](const ChineseRuleOptions&) { return false; }, [](const PinyinRuleOptions&) { return false; }},
      rule);
}

void ApplyCurrentRule(RenameList& list, int n, const RuleChoice& rule) {
  if (n < 0) n = 0;
  if (n > list.count()) n = list.count();
  // A name the encoding rule could not read says so only while that rule
  // gives the names: another rule's empty name is an empty name.
  const int computed = PreviewsAllItems(rule) ? list.count() : n;
  // A name the regular expression could not match within its limits is tried again.
  const bool encoding = std::holds_alternative<EncodingRuleOptions>(rule);
  for (int r = 0; r < computed; ++r) {
    const NameTrouble t = list.item(r).trouble;
    if ((t == NameTrouble::NoReading && !encoding) || t == NameTrouble::RegexLimit) list.ClearTrouble(r);
  }
  std::visit(Overloaded{[&](const GeneralRuleOptions& o) { ApplyGeneralRule(list, n, o); },
                        [&](const ReplaceRuleOptions& o) { ApplyReplaceRule(list, n, o); },
                        [&](const InsertRuleOptions& o) { ApplyInsertRule(list, n, o); },
                        [&](const CaseRuleOptions& o) { ApplyCaseRule(list, n, o); },
                        [&](const Mp3RuleOptions& o) { ApplyMp3Rule(list, list.count(), o); },
                        [&](const EncodingRuleOptions& o) { ApplyEncodingRule(list, n, o); },
                        [&](const ChineseRuleOptions& o) { ApplyChineseRule(list, n, o); },
                        [&](const PinyinRuleOptions& o) { ApplyPinyinRule(list, n, o); }},
             rule);
}

}  // namespace velkaro
