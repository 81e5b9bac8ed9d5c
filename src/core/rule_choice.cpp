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
                 [](const Mp3RuleOptions&) { return true; }},
      rule);
}

void ApplyCurrentRule(RenameList& list, int n, const RuleChoice& rule) {
  if (n < 0) n = 0;
  if (n > list.count()) n = list.count();
  std::visit(Overloaded{[&](const GeneralRuleOptions& o) { ApplyGeneralRule(list, n, o); },
                        [&](const ReplaceRuleOptions& o) { ApplyReplaceRule(list, n, o); },
                        [&](const InsertRuleOptions& o) { ApplyInsertRule(list, n, o); },
                        [&](const CaseRuleOptions& o) { ApplyCaseRule(list, n, o); },
                        [&](const Mp3RuleOptions& o) { ApplyMp3Rule(list, list.count(), o); }},
             rule);
}

}  // namespace velkaro
