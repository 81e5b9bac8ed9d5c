#pragma once
// The ID3v1 genre numbers (0-79 from ID3v1, 80-125 Winamp's additions), their
// names, and the order in which the genre boxes offer them.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace velkaro {

constexpr int kGenreCount = 126;

struct GenreTable {
  std::array<std::string_view, kGenreCount> names;      // by genre number
  std::array<int16_t, kGenreCount> displayPositions;     // by genre number: item index in a genre box
  std::array<int16_t, kGenreCount> displayList;          // by item index: genre number
};

GenreTable BuildGenreTable();

// The table built once; it never changes.
const GenreTable& Genres();

// "" for a number without a name (below 0 or above 125).
std::string GenreName(int genre);
// -1 for a number without a name.
int GenreDisplayIndex(int genre);
// The genre number shown at a box item index, -1 outside 0..125.
int GenreAtDisplayIndex(int index);

// The genre to show for a TCON text: a bracketed ID3v1 number is replaced by
// its name ("(17)" and "(17)Rock" give "Rock"), a text after a long bracket is
// kept ("(1234)Pop" gives "Pop"), a number without a name leaves the text as it is.
std::string ResolveGenreText(std::string_view text);

}  // namespace velkaro
