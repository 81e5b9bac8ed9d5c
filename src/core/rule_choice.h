#pragma once
// The rule of the current page, with the options its controls held at the
// moment of the call.
#include <variant>

#include "core/case_rule.h"
#include "core/chinese_rule.h"
#include "core/encoding_rule.h"
#include "core/general_rule.h"
#include "core/insert_rule.h"
#include "core/mp3_rule.h"
#include "core/pinyin_rule.h"
#include "core/rename_list.h"
#include "core/replace_rule.h"

namespace velkaro {

using RuleChoice = std::variant<GeneralRuleOptions, ReplaceRuleOptions, InsertRuleOptions, CaseRuleOptions,
                                Mp3RuleOptions, EncodingRuleOptions, ChineseRuleOptions, PinyinRuleOptions>;

// True for the page that always previews every item (the MP3 page).
bool PreviewsAllItems(const RuleChoice& rule);

// Computes newName of rows 0..n-1 with the chosen rule; a rule that must see
// every item (the MP3 rule) computes all of them whatever n is.
void ApplyCurrentRule(RenameList& list, int n, const RuleChoice& rule);

}  // namespace velkaro
