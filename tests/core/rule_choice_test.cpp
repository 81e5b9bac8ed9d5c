/*
 * Checks that each rule's options, held in a RuleChoice, reach that rule: none asks to preview all
 * items, and applying it to the first of two names computes only that name.
 */
#include "core/rule_choice.h"

#include <gtest/gtest.h>

#include "support/list_of.h"

namespace velkaro {
namespace {

TEST(RuleChoice, EachPageReachesItsRule) {
  ReplaceRuleOptions replace;
  replace.find = "a";
  replace.replacement = "o";
  InsertRuleOptions insert;
  insert.nameText = "x";
  // Left at its defaults, the expected "SANG A.MP3" shows it upper-cases both name and extension.
  CaseRuleOptions upper;
  struct Case {
    RuleChoice rule;
    std::string expected;
  } cases[] = {
      {GeneralRuleOptions{}, "0.mp3"},
      {replace, "song o.mp3"},
      {insert, "xsang a.mp3"},
      {upper, "SANG A.MP3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    RenameList list;
    test::AppendNames(list, {"sang a.mp3", "other.mp3"});
    EXPECT_FALSE(PreviewsAllItems(c.rule));
    // A count of 1 computes only the first row, so the second row's new name stays empty.
    ApplyCurrentRule(list, 1, c.rule);
    EXPECT_EQ(test::NewNames(list, 2), (std::vector<std::string>{c.expected, ""}));
  }
}

}  // namespace
}  // namespace velkaro
