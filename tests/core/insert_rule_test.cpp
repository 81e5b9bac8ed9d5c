/*
 * Tests the insert rule, which puts a text into the main name or into the extension, either at a
 * 1-based byte position or at the end of that part. Apply runs the rule over a one-item list and
 * returns that item's new name. NameAt, NameAtEnd, ExtAt and ExtAtEnd each build options for one
 * part. Check runs a table of cases, tracing each case's index and old name. The cases cover
 * positions outside the part, fractional and full-width positions, empty texts, names without
 * extensions, and positions that count bytes.
 */
#include "core/insert_rule.h"

#include <gtest/gtest.h>

#include "platform/codepage.h"
#include "support/list_of.h"

namespace velkaro {
namespace {

using test::AppendNames;
using test::NewNames;

// The list holds one item, so the count passed is 1 and item 0 is the result.
std::string Apply(const std::string& name, const InsertRuleOptions& o) {
  RenameList list;
  AppendNames(list, {name});
  ApplyInsertRule(list, 1, o);
  return list.item(0).newName;
}

// The position is passed as text; the rule reads it as a number, so "", "-5", "1.9" and full-width
// digits are all valid input.
InsertRuleOptions NameAt(std::string text, std::string position) {
  InsertRuleOptions o;
  o.nameText = std::move(text);
  o.namePosition = std::move(position);
  return o;
}

InsertRuleOptions NameAtEnd(std::string text) {
  InsertRuleOptions o;
  o.nameText = std::move(text);
  o.namePlace = InsertPlace::End;
  return o;
}

InsertRuleOptions ExtAt(std::string text, std::string position) {
  InsertRuleOptions o;
  o.extText = std::move(text);
  o.extPosition = std::move(position);
  return o;
}

InsertRuleOptions ExtAtEnd(std::string text) {
  InsertRuleOptions o;
  o.extText = std::move(text);
  o.extPlace = InsertPlace::End;
  return o;
}

struct Case {
  std::string old;
  InsertRuleOptions options;
  std::string expected;
};

// The case index and old name go into the trace so that a failing row can be told apart from the
// others.
void Check(const std::vector<Case>& cases) {
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE("case " + std::to_string(i) + ": '" + cases[i].old + "'");
    EXPECT_EQ(Apply(cases[i].old, cases[i].options), cases[i].expected);
  }
}

TEST(InsertRule, ExampleTable) {
  // Position 1 applies to both parts, so each gets X at its front: Xsong.Xmp3.
  InsertRuleOptions same = NameAt("X", "1");
  same.extText = "X";  // "保持一致" keeps the extension box a copy of the name box
  Check({
      {"song.mp3", NameAt("01 ", "1"), "01 song.mp3"},
      {"song.mp3", NameAt("X", "3"), "soXng.mp3"},
      {"song.mp3", NameAt("X", "99"), "songX.mp3"},
      {"song.mp3", NameAtEnd("_live"), "song_live.mp3"},
      {"song.mp3", ExtAt("X", "1"), "song.Xmp3"},
      {"song.mp3", ExtAt("X", "2"), "song.mXp3"},
      {"song.mp3", ExtAtEnd("X"), "song.mp3X"},
      {"song.mp3", ExtAt("X", ""), "songX.mp3"},
      {"README", ExtAt("txt", "1"), "README.txt"},
      {"README", ExtAtEnd("txt"), "README.txt"},
      {"song.mp3", same, "Xsong.Xmp3"},
  });
}

// Positions are clamped to the part: 0, negatives and an empty box insert at the front. Anything
// past the part's length appends: "song" has 4 bytes, so 5 lands after the g. "mp3" has 3 bytes,
// so 4 and 255 land after the 3.
TEST(InsertRule, PositionsOutsideThePart) {
  Check({
      {"song.mp3", NameAt("X", "0"), "Xsong.mp3"},
      {"song.mp3", NameAt("X", "-5"), "Xsong.mp3"},
      {"song.mp3", NameAt("X", ""), "Xsong.mp3"},
      {"song.mp3", NameAt("X", "5"), "songX.mp3"},
      {"song.mp3", ExtAt("X", "4"), "song.mp3X"},
      {"song.mp3", ExtAt("X", "255"), "song.mp3X"},
      // The position box is read as a number: full-width digits count.
      {"song.mp3", NameAt("X", Gb("２")), "sXong.mp3"},
      // The offset past the dot is added before truncation: -0.5 + 1 stays in front of the dot.
      {"song.mp3", ExtAt("X", "-0.5"), "songX.mp3"},
      {"song.mp3", ExtAt("X", "1.9"), "song.Xmp3"},
  });
}

// Empty texts change nothing wherever they are placed. A name with no extension gains a dot before
// inserted extension text. In ".htaccess" the main name is the empty part before the dot, so x
// goes in front of it. In "name." the empty extension takes x after the dot.
TEST(InsertRule, EmptyTextsAndMissingExtensions) {
  InsertRuleOptions nothing;
  InsertRuleOptions nothingAtEnd;
  nothingAtEnd.namePlace = InsertPlace::End;
  nothingAtEnd.extPlace = InsertPlace::End;
  InsertRuleOptions both = NameAtEnd("-1");
  both.extText = "bak";
  both.extPosition = "7";
  Check({
      {"song.mp3", nothing, "song.mp3"},
      {"song.mp3", nothingAtEnd, "song.mp3"},
      {"README", nothing, "README"},
      // The extension position means nothing to a name that has no extension.
      {"README", ExtAt("txt", "9"), "README.txt"},
      {"README", both, "README-1.bak"},
      {".htaccess", NameAt("x", "1"), "x.htaccess"},
      {"name.", ExtAt("x", "1"), "name.x"},
  });
}

TEST(InsertRule, PositionsCountBytes) {
  // "歌" is two bytes: position 2 falls between them, position 3 after it.
  EXPECT_EQ(Apply("歌曲.mp3", NameAt("X", "3")), Gb("歌") + "X" + Gb("曲") + ".mp3");
  // The expected name puts X after the first byte of the two-byte character: the rule counts bytes
  // and does not keep characters whole.
  std::string split = Gb("歌");
  split.insert(1, "X");
  EXPECT_EQ(Apply("歌.mp3", NameAt("X", "2")), split + ".mp3");
}

// One set of options is applied to every item. The item with no extension gets ".x", while the
// others get x at the front of "txt".
TEST(InsertRule, SameTextForEveryItem) {
  RenameList list;
  AppendNames(list, {"a.txt", "b", "c.txt"});
  InsertRuleOptions o = NameAtEnd("_1");
  o.extText = "x";
  ApplyInsertRule(list, 3, o);
  EXPECT_EQ(NewNames(list, 3), (std::vector<std::string>{"a_1.xtxt", "b_1.x", "c_1.xtxt"}));
}

}  // namespace
}  // namespace velkaro
