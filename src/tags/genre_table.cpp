#include "tags/genre_table.h"

#include "core/text_rules.h"

namespace velkaro {
namespace {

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

// The boxes' order: names by lower case with hyphens passed over, a name's end
// ranking before any other character but after a space. Fixed, not sorted at run time.
constexpr std::array<int16_t, kGenreCount> kDisplayList = {
    123, 74,  73,  34,  99,  20,  40,  26,  90,  116, 41,  85,  96,  89,  0,   107, 65,  88,  104, 102, 97,  61,
    1,   32,  112, 57,  2,   58,  125, 3,   50,  22,  4,   55,  122, 120, 98,  52,  48,  54,  124, 25,  84,  80,
    115, 81,  119, 5,   30,  36,  59,  38,  91,  49,  6,   79,  7,   35,  100, 19,  46,  47,  33,  8,   29,  63,
    86,  71,  45,  9,   77,  82,  64,  10,  66,  39,  11,  103, 12,  75,  13,  62,  53,  109, 117, 23,  108, 92,
    67,  93,  121, 43,  14,  15,  68,  16,  76,  87,  118, 78,  17,  114, 110, 69,  21,  111, 95,  105, 42,  37,
    24,  56,  44,  101, 83,  94,  106, 113, 18,  51,  60,  70,  31,  72,  27,  28};

bool InTable(int genre) { return genre >= 0 && genre < kGenreCount; }

// Byte position (0-based) of the last '(' that starts a character, or npos.
size_t LastOpenBracket(std::string_view text) {
  size_t last = std::string_view::npos;
  for (size_t i = 0; i < text.size(); i += CharLength(text, i))
    if (text[i] == '(') last = i;
  return last;
}

size_t FirstCloseBracket(std::string_view text, size_t from) {
  for (size_t i = from; i < text.size(); i += CharLength(text, i))
    if (text[i] == ')') return i;
  return std::string_view::npos;
}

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
  size_t open = LastOpenBracket(text);
  size_t close = FirstCloseBracket(text, open == std::string_view::npos ? 0 : open);
  if (close == std::string_view::npos) {
    // No closing bracket: drop everything up to and including the last "(".
    return std::string(open == std::string_view::npos ? text : text.substr(open + 1));
  }
  // Positions count from 1 with 0 for "no bracket"; a gap of 5 or more means
  // the bracket holds no genre number and the text after it is the genre.
  size_t a = open == std::string_view::npos ? 0 : open + 1;
  size_t d = close + 1;
  if (d - a >= 5) return std::string(text.substr(close + 1));
  int genre = TextToInteger(a == 0 ? text.substr(0, close) : text.substr(open + 1, close - open - 1));
  // A number the table has no name for leaves the text as it was.
  return InTable(genre) ? std::string(kNames[genre]) : std::string(text);
}

}  // namespace velkaro
