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
  std::array<std::string_view, kGenreCount> names;    // by genre number
  std::array<int16_t, kGenreCount> displayPositions;  // by genre number: item index in a genre box
  std::array<int16_t, kGenreCount> displayList;       // by item index: genre number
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

// The genre to show for a TCON text. Leading references are resolved: "(n)"
// by the name of genre n, "(RX)" Remix, "(CR)" Cover, the last of several
// counting ("(4)(17)" gives "Rock"); a text after them refines them and is
// shown instead ("(17)Rock" gives "Rock", "(1234)Pop" "Pop"); "((" stands for
// "("; any other text stands as it is ("Rock (live)"), and so does a number
// without a name.
std::string ResolveGenreText(std::string_view text);

}  // namespace velkaro
