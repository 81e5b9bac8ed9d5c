#include "tags/genre_table.h"

namespace velkaro {
namespace {

// The table reads best packed, in the order of the numbers.
// clang-format off
constexpr std::array<std::string_view, kGenreCount> kNames = {
    "Blues", "Classic Rock", "Country", "Dance", "Disco", "Funk", "Grunge", "Hip-Hop", "Jazz", "Metal", "New Age",
    "Oldies", "Other", "Pop", "R&B", "Rap", "Reggae", "Rock", "Techno", "Industrial", "Alternative", "Ska",
    "Death Metal", "Pranks", "Soundtrack", "Euro-Techno", "Ambient", "Trip-Hop", "Vocal", "Jazz+Funk", "Fusion",
    "Trance", "Classical", "Instrumental", "Acid", "House", "Game", "Sound Clip", "Gospel", "Noise", "AlternRock",
    "Bass", "Soul", "Punk", "Space", "Meditative", "Instrumental Pop", "Instrumental Rock", "Ethnic", "Gothic",
    "Darkwave", "Techno-Industrial", "Electronic", "Pop-Folk", "Eurodance", "Dream", "Southern Rock", "Comedy", "Cult",
    "Gangsta", "Top 40", "Christian Rap", "Pop/Funk", "Jungle", "Native American", "Cabaret", "New Wave",
    "Psychadelic", "Rave", "Showtunes", "Trailer", "Lo-Fi", "Tribal", "Acid Punk", "Acid Jazz", "Polka", "Retro",
    "Musical", "Rock & Roll", "Hard Rock", "Folk", "Folk-Rock", "National Folk", "Swing", "Fast Fusion", "Bebob",
    "Latin", "Revival", "Celtic", "Bluegrass", "Avantgarde", "Gothic Rock", "Progressive Rock", "Psychedelic Rock",
    "Symphonic Rock", "Slow Rock", "Big Band", "Chorus", "Easy Listening", "Acoustic", "Humour", "Speech", "Chanson",
    "Opera", "Chamber Music", "Sonata", "Symphony", "Booty Bass", "Primus", "Porn Groove", "Satire", "Slow Jam",
    "Club", "Tango", "Samba", "Folklore", "Ballad", "Power Ballad", "Rhythmic Soul", "Freestyle", "Duet", "Punk Rock",
    "Drum Solo", "A capella", "Euro-House", "Dance Hall"};
// clang-format on

// The boxes' order: names by lower case with hyphens passed over, a name's end
// ranking before any other character but after a space. Fixed, not sorted at run time.
constexpr std::array<int16_t, kGenreCount> kDisplayList = {
    123, 74, 73,  34,  99,  20, 40,  26,  90,  116, 41, 85,  96,  89,  0,   107, 65,  88,  104, 102, 97,
    61,  1,  32,  112, 57,  2,  58,  125, 3,   50,  22, 4,   55,  122, 120, 98,  52,  48,  54,  124, 25,
    84,  80, 115, 81,  119, 5,  30,  36,  59,  38,  91, 49,  6,   79,  7,   35,  100, 19,  46,  47,  33,
    8,   29, 63,  86,  71,  45, 9,   77,  82,  64,  10, 66,  39,  11,  103, 12,  75,  13,  62,  53,  109,
    117, 23, 108, 92,  67,  93, 121, 43,  14,  15,  68, 16,  76,  87,  118, 78,  17,  114, 110, 69,  21,
    111, 95, 105, 42,  37,  24, 56,  44,  101, 83,  94, 106, 113, 18,  51,  60,  70,  31,  72,  27,  28};

bool InTable(int genre) { return genre >= 0 && genre < kGenreCount; }

}  // namespace

GenreTable BuildGenreTable() {
  GenreTable table{};
  table.names = kNames;
  table.displayList = kDisplayList;
  for (int position = 0; position < kGenreCount; ++position)
    table.displayPositions[kDisplayList[position]] = static_cast<int16_t>(position);
  return table;
}

const GenreTable& Genres() {
  static const GenreTable table = BuildGenreTable();
  return table;
}

std::string GenreName(int genre) { return InTable(genre) ? std::string(kNames[genre]) : std::string(); }

int GenreDisplayIndex(int genre) { return InTable(genre) ? Genres().displayPositions[genre] : -1; }

int GenreAtDisplayIndex(int index) { return InTable(index) ? kDisplayList[index] : -1; }

std::string ResolveGenreText(std::string_view text) {
  // Only a leading run of references is resolved. Reading the last bracket
  // anywhere in the text would turn "Rock (live)" into nothing and ":)" or
  // "(RX)" into genre 0, and a save would then write that for good.
  size_t at = 0;
  std::string_view last;  // the last reference's inside
  while (at < text.size() && text[at] == '(' && text.substr(at, 2) != "((") {
    size_t close = text.find(')', at);
    if (close == std::string_view::npos) break;
    std::string_view inside = text.substr(at + 1, close - at - 1);
    const bool number =
        !inside.empty() && inside.size() <= 9 && inside.find_first_not_of("0123456789") == std::string_view::npos;
    if (!number && inside != "RX" && inside != "CR") break;
    last = inside;
    at = close + 1;
  }
  std::string_view rest = text.substr(at);
  if (rest.starts_with("((")) rest.remove_prefix(1);            // "((" stands for a bracket of the text
  if (last.empty() || !rest.empty()) return std::string(rest);  // a text refines the reference: "(13)Chinese Pop"
  if (last == "RX") return "Remix";
  if (last == "CR") return "Cover";
  const int genre = std::stoi(std::string(last));
  // A number the table has no name for leaves the text as it was.
  return InTable(genre) ? std::string(kNames[genre]) : std::string(text);
}

}  // namespace velkaro
