/*
 * Checks that the compiled table of sort keys for ASCII names orders names exactly as the
 * collator's keys do, and that DiskNameOrder opens a collator only when some name needs one.
 * TableKey keys a name through the shared table, CollatorOrder sorts by the collator's keys with
 * ties broken by the names' bytes, and InDiskNameOrder applies the indices DiskNameOrder returns;
 * tests hold these side by side over hand-picked awkward names and over names drawn from seeded
 * generators. NameCollator::OpenedCount and the process's memory map show whether a collator or
 * the ICU library came into play. The ICU mapping test is meaningful only if no collator was made
 * earlier in the same process, so it skips otherwise.
 */
#include "collect/ascii_name_keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>

#include "collect/name_order.h"

namespace velkaro {
namespace {

// std::string::compare promises only the sign of its result, so both sides are cut to -1, 0 or 1
// before two comparisons are held equal.
int Sign(int c) { return c < 0 ? -1 : (c > 0 ? 1 : 0); }

// Appends the shared table's key for the name to an empty string; such keys are meant to be
// compared bytewise, as the collator's keys are.
std::string TableKey(std::string_view name) {
  std::string key;
  AsciiNameKeys::Shared().Append(name, key);
  return key;
}

// The order the collator's keys give, ties by bytes: what every name order
// must keep.
std::vector<std::string> CollatorOrder(std::vector<std::string> names) {
  // Sorting (key, name) pairs compares keys first and the names' bytes only on equal keys, which
  // is the tie rule every order here is held to; the names are taken by value and moved out of.
  NameCollator collator;
  std::vector<std::pair<std::string, std::string>> keyed;
  for (auto& n : names) keyed.emplace_back(collator.KeyOfDiskName(n), std::move(n));
  std::sort(keyed.begin(), keyed.end());
  std::vector<std::string> out;
  for (auto& k : keyed) out.push_back(std::move(k.second));
  return out;
}

// The views point into names, which outlives the call; DiskNameOrder answers with indices into
// them, and the output is names rearranged by those indices.
std::vector<std::string> InDiskNameOrder(const std::vector<std::string>& names) {
  std::vector<std::string_view> views(names.begin(), names.end());
  std::vector<std::string> out;
  for (size_t i : DiskNameOrder(views)) out.push_back(names[i]);
  return out;
}

// A run of n characters, the first one then n - 1 of the other: Digits(4, '1', '0') is "1000"; n
// must be at least 1, and every call here passes 253 or more.
std::string Digits(size_t n, char first, char rest) { return first + std::string(n - 1, rest); }

// Names where a table could go wrong: numbers at the collator's encoding
// steps and past them, leading zeros, every punctuation mark and control
// character, case, dots and names with no main part.
std::vector<std::string> AwkwardNames() {
  // Adjacent literals such as "1\x01" "2" are split so that the hex escape ends at \x01 instead of
  // taking the following '2' into its value.
  std::vector<std::string> names = {"",
                                    "a",
                                    "A",
                                    "ab",
                                    "aB",
                                    "Ab",
                                    "AB",
                                    "a b",
                                    "a  b",
                                    "a\tb",
                                    "a_b",
                                    "a-b",
                                    "a.b",
                                    "a,b",
                                    ".jpg",
                                    "..jpg",
                                    ".",
                                    "..",
                                    "...",
                                    "a.",
                                    "a..",
                                    ".a",
                                    "_a",
                                    "-a",
                                    " a",
                                    "a ",
                                    "IMG_1.JPG",
                                    "IMG_01.JPG",
                                    "IMG_001.JPG",
                                    "img_1.jpg",
                                    "IMG_10.JPG",
                                    "IMG_2.JPG",
                                    "IMG_1.jpg",
                                    "IMG_1 (1).JPG",
                                    "IMG_1(1).JPG",
                                    "IMG_1_1.JPG",
                                    "IMG-1.JPG",
                                    "track7",
                                    "track007",
                                    "track07x",
                                    "track7x",
                                    "track0",
                                    "track00",
                                    "track",
                                    "1",
                                    "01",
                                    "001",
                                    "0",
                                    "00",
                                    "1a",
                                    "01b",
                                    "1.5",
                                    "1.05",
                                    "1.50",
                                    "1,5",
                                    "v1.2.10",
                                    "v1.2.9",
                                    "v1.10.2",
                                    "W",
                                    "w",
                                    "Wa",
                                    "wA",
                                    "x",
                                    "a1b2c3",
                                    "a1b2c03",
                                    "a1b02c3",
                                    "1\x01"
                                    "2",
                                    "1\x02"
                                    "2",
                                    "12",
                                    "a\x7f"
                                    "b",
                                    "ab\x7f",
                                    "\x1f",
                                    "\x7f",
                                    "a\nb",
                                    "a\rb",
                                    "a\x0b"
                                    "b",
                                    "a\x0c"
                                    "b"};
  // Every code from 1 to 127 appears alone and between 'a' and '1', so each character's weight is
  // checked on its own and next to a letter and a digit.
  for (int c = 1; c < 128; ++c) {
    names.push_back(std::string(1, static_cast<char>(c)));
    names.push_back("a" + std::string(1, static_cast<char>(c)) + "1");
  }
  // The collator's numbers change encoding at 74, 10234 and 1042490 and past
  // seven digits; long runs are cut every 254 digits.
  for (const char* n : {"73",
                        "74",
                        "75",
                        "10233",
                        "10234",
                        "10235",
                        "1042489",
                        "1042490",
                        "1042491",
                        "9999999",
                        "10000000",
                        "10000001",
                        "10000010",
                        "10000100",
                        "100000000",
                        "100000001",
                        "1000000000000",
                        "1000000000001",
                        "99999999999999999999",
                        "100000000000000000000",
                        "1020304050607080",
                        "1020304050607081",
                        "102030405060708"}) {
    // Each number is tried bare, after a letter and after a letter with a leading zero: "74",
    // "f74.txt", "f074.txt".
    names.push_back(n);
    names.push_back(std::string("f") + n + ".txt");
    names.push_back(std::string("f0") + n + ".txt");
  }
  // Lengths on either side of one 254-digit cut (253 to 256) and of two cuts (508, 509), with runs
  // of zeros, nines and zero-led sevens, a letter before or after, and one extra digit appended.
  for (size_t n : {253, 254, 255, 256, 300, 508, 509}) {
    names.push_back(Digits(n, '1', '0'));
    names.push_back(Digits(n, '1', '0') + "a");
    names.push_back(Digits(n, '9', '9'));
    names.push_back(Digits(n, '0', '0'));
    names.push_back(Digits(n, '0', '7'));
    names.push_back("x" + Digits(n, '1', '2'));
    names.push_back(Digits(n, '1', '0') + "1");
  }
  // Exactly 254 digits followed by more, so the cut falls just before the "12" or "012" tail, or
  // before a letter.
  names.push_back(std::string(254, '0') + "12");
  names.push_back(std::string(254, '1') + "012");
  names.push_back(std::string(254, '1') + "12");
  names.push_back(std::string(254, '1') + "a");
  return names;
}

// The other table tests assert this first, since without a usable table their comparisons would
// say nothing.
TEST(AsciiNameKeys, IsUsableWithTheCollatorOfEveryNameOrder) { EXPECT_TRUE(AsciiNameKeys::Shared().usable()); }

// The table compiled in is the one the collator in use makes: a table left
// from other ICU data, or written out wrongly, shows here.
TEST(AsciiNameKeys, CompiledTableIsTheOneTheCollatorMakes) {
  // A table built now from a fresh collator is held against the compiled one weight by weight for
  // all 128 codes, so a failure names the character, and then as a whole.
  const AsciiNameKeys::Table& compiled = AsciiNameKeys::Shared().table();
  const AsciiNameKeys::Table made = AsciiNameKeys(NameCollator()).table();
  for (int c = 0; c < 128; ++c) {
    EXPECT_EQ(compiled.weights[c].primary, made.weights[c].primary) << "character " << c;
    EXPECT_EQ(compiled.weights[c].tertiary, made.weights[c].tertiary) << "character " << c;
  }
  EXPECT_EQ(compiled.numberPrimary, made.numberPrimary);
  EXPECT_EQ(compiled.usable, made.usable);
  EXPECT_TRUE(compiled == made);
}

// Every ordered pair is compared in both directions, each name against itself too, so equal keys
// must stay equal and not only the sorted order must agree.
TEST(AsciiNameKeys, EveryPairOfAwkwardNamesComparesAsTheCollatorsKeysDo) {
  ASSERT_TRUE(AsciiNameKeys::Shared().usable());
  NameCollator collator;
  const std::vector<std::string> names = AwkwardNames();
  std::vector<std::string> mine, theirs;
  for (const auto& n : names) {
    mine.push_back(TableKey(n));
    theirs.push_back(collator.KeyOfDiskName(n));
  }
  // Every mismatch is counted, but only those while the count is under 20 are reported, so a
  // broken table shows 19 examples and the final check still fails.
  int mismatches = 0;
  for (size_t i = 0; i < names.size(); ++i)
    for (size_t j = 0; j < names.size(); ++j)
      if (Sign(mine[i].compare(mine[j])) != Sign(theirs[i].compare(theirs[j])) && ++mismatches < 20)
        ADD_FAILURE() << "'" << names[i] << "' vs '" << names[j] << "'";
  EXPECT_EQ(mismatches, 0);
}

TEST(AsciiNameKeys, ManyGeneratedNamesComeInTheCollatorsOrder) {
  ASSERT_TRUE(AsciiNameKeys::Shared().usable());
  // A fixed seed makes the 20000 names, and so any failure, the same on every run.
  std::mt19937 random(19);
  // Few letters and many digits, dots and spaces, so that names often share
  // their beginning and differ in a number, a case or a mark.
  const std::string often = "aAbBzZ0123456789000.. _-()";
  std::vector<std::string> names;
  for (int i = 0; i < 20000; ++i) {
    std::string name;
    const int length = std::uniform_int_distribution<int>(0, 16)(random);
    for (int k = 0; k < length; ++k) {
      // About one character in eight is any code from 1 to 127; the rest come from the short
      // alphabet above.
      if (random() % 8 == 0)
        name.push_back(static_cast<char>(1 + random() % 127));
      else
        name.push_back(often[random() % often.size()]);
    }
    // About one name in fifty ends in a run of 240 to 269 copies of one digit, so some runs cross
    // the 254-digit cut.
    if (random() % 50 == 0) name += std::string(240 + random() % 30, static_cast<char>('0' + random() % 10));
    names.push_back(name);
  }
  // Sorting then unique drops repeated names, and the shuffle hands the order a fixed input that
  // is not already sorted.
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  std::shuffle(names.begin(), names.end(), random);
  EXPECT_EQ(InDiskNameOrder(names), CollatorOrder(names));
}

// A collator brings megabytes of ICU's code and data into memory: names of
// ASCII characters alone, few or many, are ordered without one.
TEST(DiskNameOrder, AsciiNamesAloneOpenNoCollator) {
  ASSERT_TRUE(AsciiNameKeys::Shared().usable());
  // Counts span none, one, two, the sizes around 256 and a large list, each with names given in
  // falling number order.
  for (size_t count : {0, 1, 2, 255, 256, 300, 5000}) {
    SCOPED_TRACE(count);
    std::vector<std::string> names;
    // With count 3 the names come as f2.dat, f1.dat, f0.DAT: every third index gets the upper-case
    // extension.
    for (size_t i = count; i-- > 0;) names.push_back("f" + std::to_string(i) + (i % 3 ? ".dat" : ".DAT"));
    // The count is read before and after the ASCII order only; CollatorOrder opens a collator of
    // its own, so it runs after the second reading.
    const int opened = NameCollator::OpenedCount();
    const std::vector<std::string> ordered = InDiskNameOrder(names);
    EXPECT_EQ(NameCollator::OpenedCount(), opened);
    EXPECT_EQ(ordered, CollatorOrder(names));
  }
  // A name that is not ASCII needs the collator.
  const int opened = NameCollator::OpenedCount();
  // "é" is not ASCII, so the table cannot key it and the count must rise.
  InDiskNameOrder({"a", "é"});
  EXPECT_GT(NameCollator::OpenedCount(), opened);
}

// Reads the process's own memory map from /proc and looks for the name of ICU's i18n library among
// the mapped files.
bool IcuIsMapped() {
  std::ifstream maps("/proc/self/maps");
  std::stringstream text;
  text << maps.rdbuf();
  return text.str().find("libicui18n") != std::string::npos;
}

// Not linked, ICU costs nothing until a name needs the collator.
TEST(NameCollator, LoadsIcuWhenFirstMade) {
  // Once any collator exists ICU is already mapped, so the test can only show lazy loading when
  // nothing before it made one.
  if (NameCollator::OpenedCount() > 0) GTEST_SKIP() << "a collator was made before this test (run it alone)";
  EXPECT_FALSE(IcuIsMapped());
  // Plain ASCII names, digits included, are ordered by the table and must not pull the library in.
  InDiskNameOrder({"b", "a", "10", "9"});
  EXPECT_FALSE(IcuIsMapped());
  NameCollator collator;
  EXPECT_TRUE(IcuIsMapped());
}

// The awkward names plus names with Han characters, accents and bytes that are not UTF-8, such as
// "\xff" and "a\xe9", shuffled with a fixed seed.
TEST(DiskNameOrder, FoldersOfSomeNamesNotAsciiKeepTheCollatorsOrder) {
  std::vector<std::string> names = AwkwardNames();
  for (const char* n :
       {"阿明.jpg", "北京1.jpg", "北京01.jpg", "Éclair", "ångström", "IMG_1é.JPG", "img\xb1\xb1.jpg", "\xff", "a\xe9",
        // Keys equal to ASCII names' (a soft hyphen counts for nothing): the bytes decide.
        "a\x01"
        "b\xc2\xad",
        "a\xc2\xad"
        "b"})
    names.push_back(n);
  // Duplicates are dropped and the list shuffled so the order is rebuilt from an unsorted input.
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  std::shuffle(names.begin(), names.end(), std::mt19937(7));
  EXPECT_EQ(InDiskNameOrder(names), CollatorOrder(names));
}

TEST(DiskNameOrder, FewOrManyNamesNotAsciiAmongGeneratedOnesKeepTheCollatorsOrder) {
  std::mt19937 random(23);
  const std::string ascii = "aAbBzZ0123456789.. _-";
  const std::vector<std::string> foreign = {"张", "三", "阿", "北", "é", "É", "å", "ö", "\xb1\xb1", "\xff", "①", "１"};
  // A few among many are placed one by one; many are keyed all alike.
  for (int foreignNames : {1, 7, 60, 400}) {
    SCOPED_TRACE(foreignNames);
    std::vector<std::string> names;
    // Builds a name of 1 to 11 pieces from the ASCII alphabet; when withForeign is set, one piece
    // at a random position is taken from the foreign list instead.
    auto word = [&](bool withForeign) {
      std::string name;
      const int length = 1 + std::uniform_int_distribution<int>(0, 10)(random);
      // -1 never equals a position, so a name without foreign text gets ASCII pieces only.
      const int at = withForeign ? static_cast<int>(random() % length) : -1;
      for (int k = 0; k < length; ++k)
        name += k == at ? foreign[random() % foreign.size()] : std::string(1, ascii[random() % ascii.size()]);
      return name;
    };
    // The generator is shared across rounds, so each round draws fresh names: 3000 ASCII ones and
    // the given number with a foreign piece.
    for (int i = 0; i < 3000; ++i) names.push_back(word(false));
    for (int i = 0; i < foreignNames; ++i) names.push_back(word(true));
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    std::shuffle(names.begin(), names.end(), random);
    EXPECT_EQ(InDiskNameOrder(names), CollatorOrder(names));
  }
}

}  // namespace
}  // namespace velkaro
