#include "tags/genre_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace velkaro {
namespace {

TEST(GenreTable, NamesAndDisplayPositions) {
  EXPECT_EQ(GenreName(17), "Rock");
  EXPECT_EQ(GenreName(0), "Blues");
  EXPECT_EQ(GenreName(125), "Dance Hall");
  EXPECT_EQ(GenreDisplayIndex(123), 0);
  EXPECT_EQ(GenreDisplayIndex(34), 3);
  EXPECT_EQ(GenreDisplayIndex(28), 125);
  for (int outside : {-1, 126, 255}) {
    EXPECT_EQ(GenreName(outside), "");
    EXPECT_EQ(GenreDisplayIndex(outside), -1);
    EXPECT_EQ(GenreAtDisplayIndex(outside), -1);
  }
}

TEST(GenreTable, DisplayListIsTheInverseOfThePositions) {
  const GenreTable& t = Genres();
  std::vector<bool> seen(kGenreCount);
  for (int g = 0; g < kGenreCount; ++g) {
    EXPECT_EQ(GenreAtDisplayIndex(GenreDisplayIndex(g)), g);
    seen[t.displayPositions[g]] = true;
  }
  EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](bool b) { return b; }));
}

// The fixed list equals the names ordered by lower case with hyphens passed
// over, a name's end ranking after a space and before anything else.
TEST(GenreTable, DisplayListFollowsTheSortKey) {
  auto key = [](std::string_view name) {
    std::vector<int> k;
    for (char c : name) {
      if (c == '-') continue;
      k.push_back(c == ' ' ? 1 : 3 + std::tolower(static_cast<unsigned char>(c)));
    }
    k.push_back(2);  // the end of the name
    return k;
  };
  for (int i = 1; i < kGenreCount; ++i)
    EXPECT_LT(key(GenreName(GenreAtDisplayIndex(i - 1))), key(GenreName(GenreAtDisplayIndex(i)))) << i;
}

// Only references are resolved: "(n)" with a number of the table, "(RX)" and
// "(CR)"; a text after them refines them; anything else stands as it is.
TEST(ResolveGenreText, Examples) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"Rock", "Rock"},
      {"(17)", "Rock"},
      {"(17)Rock", "Rock"},
      {"(4)(17)", "Rock"},
      {"(RX)", "Remix"},
      {"(CR)", "Cover"},
      {"(13)Chinese Pop", "Chinese Pop"},
      {"(1234)Pop", "Pop"},
      {"(17)(Live)", "(Live)"},
      {"((Bracketed)", "(Bracketed)"},
      {"Rock (live)", "Rock (live)"},
      {"Hip-Hop (Old School)", "Hip-Hop (Old School)"},
      {"Relaxation..? :)", "Relaxation..? :)"},
      {":)", ":)"},
      {"()", "()"},
      {"(17", "(17"},
      {"(200)", "(200)"},
      {"(255)", "(255)"},
      {"(-1)", "(-1)"},
      {"(125)", "Dance Hall"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ResolveGenreText(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace velkaro
