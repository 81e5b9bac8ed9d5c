/*
 * Tests the general rule, which gives each listed item a new name built from a prefix, a text and
 * a zero-padded counter, and can also replace or number the extension. Apply loads plain names
 * into a RenameList through the test helpers, runs ApplyGeneralRule and reads the new names back.
 * Name builds options for the main-name part only. The cases pin the padding width, signed and
 * very large counters, which part each scope changes, and that only the leading items are
 * computed.
 */
#include "core/general_rule.h"

#include <gtest/gtest.h>

#include "support/list_of.h"

namespace velkaro {
namespace {

using test::AppendNames;
using test::NewNames;

// Passes list.count() as the count, so every item is computed, and returns the new names in list
// order.
std::vector<std::string> Apply(const std::vector<std::string>& names, const GeneralRuleOptions& o) {
  RenameList list;
  AppendNames(list, names);
  ApplyGeneralRule(list, list.count(), o);
  return NewNames(list, list.count());
}

// With start and increment left at their defaults, the counter runs 0, 1, 2, as the first check in
// ExampleTable shows.
GeneralRuleOptions Name(std::string text = "", std::string digits = "1") {
  GeneralRuleOptions o;
  o.nameText = std::move(text);
  o.nameDigits = std::move(digits);
  return o;
}

TEST(GeneralRule, ExampleTable) {
  EXPECT_EQ(Apply({"a.jpg", "b.jpg", "c.jpg"}, Name()), (std::vector<std::string>{"0.jpg", "1.jpg", "2.jpg"}));

  // The parts go in the order prefix, text, counter: "img" + "_" + "008" gives img_008, and the
  // next item gives img_009.
  GeneralRuleOptions img = Name("_", "3");
  img.namePrefix = "img";
  img.start = "8";
  EXPECT_EQ(Apply({"a.jpg", "b.jpg"}, img), (std::vector<std::string>{"img_008.jpg", "img_009.jpg"}));

  GeneralRuleOptions ext;
  ext.scope = GeneralScope::Extension;
  ext.extText = "txt";
  EXPECT_EQ(Apply({"song.mp3"}, ext), std::vector<std::string>{"song.txt"});
  // An empty extension text with no digits drops the extension and its dot.
  ext.extText = "";
  EXPECT_EQ(Apply({"song.mp3"}, ext), std::vector<std::string>{"song"});
  ext.extText = "bak";
  // With two extension digits and no start given, the counter 00 is appended after "bak".
  ext.extDigits = "2";
  EXPECT_EQ(Apply({"song.mp3"}, ext), std::vector<std::string>{"song.bak00"});

  // The All scope numbers both parts from the same counter, so the first item gets f00 and x0.
  GeneralRuleOptions all = Name("f", "2");
  all.scope = GeneralScope::All;
  all.extText = "x";
  all.extDigits = "1";
  EXPECT_EQ(Apply({"a.doc", "b.doc"}, all), (std::vector<std::string>{"f00.x0", "f01.x1"}));
}

// The digit count is a width to pad up to, never a cut: 100 keeps three digits under a width of 2.
// A negative start is padded in front of its sign ("0-5"). The countdown row pins later items that
// are shorter than three characters.
TEST(GeneralRule, PaddingGrowsButNeverShrinks) {
  struct Case {
    std::string start, increment, digits;
    std::vector<std::string> names;
  } cases[] = {
      {"98", "1", "3", {"098", "099", "100", "101"}},
      {"98", "1", "2", {"98", "99", "100"}},
      {"10", "-1", "3", {"010", "09", "08"}},
      {"-5", "1", "3", {"0-5", "0-4"}},
      {"5", "1", "0", {"5", "6"}},
      {"5", "1", "", {"5", "6"}},
      {"", "", "1", {"0", "0"}},
      {"7", "0", "1", {"7", "7"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start + " " + c.increment + " " + c.digits);
    GeneralRuleOptions o = Name("", c.digits);
    o.start = c.start;
    o.increment = c.increment;
    // The old names are all "x" with no extension, so each expected name is the bare counter.
    std::vector<std::string> old(c.names.size(), "x");
    EXPECT_EQ(Apply(old, o), c.names);
  }
}

// 2000000000 + 2 × 2000000000 = 6000000000 lies past the 32-bit int range, so this third name
// shows the counter is not held in an int.
TEST(GeneralRule, LargeStartAndStepNeverWrap) {
  GeneralRuleOptions o = Name();
  o.start = "2000000000";
  o.increment = "2000000000";
  auto names = Apply({"a", "b", "c"}, o);
  EXPECT_EQ(names[2], "6000000000");
}

TEST(GeneralRule, LeadingDotAndMissingExtension) {
  // The leading dot of ".x" stays in front of the new main text and is not taken as the start of
  // an extension.
  EXPECT_EQ(Apply({".x.txt"}, Name("f")), std::vector<std::string>{".f0.txt"});

  GeneralRuleOptions ext;
  ext.scope = GeneralScope::Extension;
  ext.extText = "txt";
  EXPECT_EQ(Apply({"README"}, ext), std::vector<std::string>{"README.txt"});
  ext.extDigits = "1";
  // With a digit count set, a name with no extension gets "txt0" with no dot in front.
  EXPECT_EQ(Apply({"README"}, ext), std::vector<std::string>{"READMEtxt0"});
  ext = GeneralRuleOptions{};
  ext.scope = GeneralScope::Extension;
  // Default options on the extension scope leave a name with no extension as it was.
  EXPECT_EQ(Apply({"README"}, ext), std::vector<std::string>{"README"});
}

TEST(GeneralRule, ScopeTouchesOnlyItsPart) {
  // In the name scope extText is ignored, and in the extension scope nameText is ignored.
  GeneralRuleOptions o = Name("n");
  o.extText = "e";
  EXPECT_EQ(Apply({"keep.ext"}, o), std::vector<std::string>{"n0.ext"});
  o.scope = GeneralScope::Extension;
  EXPECT_EQ(Apply({"keep.ext"}, o), std::vector<std::string>{"keep.e"});
}

TEST(GeneralRule, ComputesOnlyTheLeadingItems) {
  RenameList list;
  AppendNames(list, {"a.jpg", "b.jpg", "c.jpg"});
  // Only two of the three items are computed, so the third item's new name stays empty.
  ApplyGeneralRule(list, 2, Name("p"));
  EXPECT_EQ(NewNames(list, 3), (std::vector<std::string>{"p0.jpg", "p1.jpg", ""}));
}

}  // namespace
}  // namespace velkaro
