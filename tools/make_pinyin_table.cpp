// Writes BuiltPinyinTable() (platform/pinyin_table.h) as C++ source from
// rime-data-pinyin-simp's dictionary: the most frequent reading of each word
// and of each character alone. Words are added in their Traditional forms
// (OpenCC's s2t, s2tw, s2hk) where the characters map one to one, and Han
// characters the dictionary lacks get ICU's Han-Latin reading, which is used
// for single characters only.
//   make_pinyin_table pinyin_simp.dict.yaml OUTPUT.cpp
#include <opencc.h>
#include <unicode/translit.h>
#include <unicode/uversion.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Chars = std::u32string;

// One syllable per character of the word; weight starts at -1 so that any parsed weight, including
// the default 0, beats a freshly made entry in Keep.
struct Reading {
  std::vector<std::string> syllables;
  long weight = -1;
};

// The lead byte alone gives the length, with no check of the trail bytes: for E6 AD 8C, n is 3,
// the mask 0xFF >> 4 keeps 0x6, and two shifts by 6 add 0x2D and 0x0C to give 0x6B4C; a sequence
// cut at the end keeps only the bits it has.
Chars DecodeUtf8(const std::string& s) {
  Chars out;
  for (size_t i = 0; i < s.size();) {
    const unsigned char b = static_cast<unsigned char>(s[i]);
    const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    char32_t c = n == 1 ? b : b & (0xFF >> (n + 1));
    for (int k = 1; k < n && i + k < s.size(); ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(c);
    i += n;
  }
  return out;
}

// Repeated separators give empty parts, which IsAsciiSyllable then rejects; a separator at the
// very end adds no empty part.
std::vector<std::string> Split(const std::string& s, char by) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(s);
  while (std::getline(in, part, by)) parts.push_back(part);
  return parts;
}

// Only lowercase a to z passes, so a syllable with a tone digit, a mark or an upper-case letter
// throws out its whole line.
bool IsAsciiSyllable(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// operator[] makes a missing entry with weight -1; only a strictly higher weight replaces it, so
// among equal weights the first line read wins.
void Keep(std::map<Chars, Reading>& table, const Chars& word, const Reading& r) {
  Reading& best = table[word];
  if (r.weight > best.weight) best = r;
}

// ICU's reading of one character: tone marks dropped, ü written v.
std::string IcuReading(icu::Transliterator& hanLatin, icu::Transliterator& plain, char32_t c) {
  // Every form of ü, toned or not, becomes v before the marks are stripped, since stripping alone
  // would leave a plain u.
  icu::UnicodeString text(static_cast<UChar32>(c));
  hanLatin.transliterate(text);
  icu::UnicodeString v;
  for (int32_t i = 0; i < text.length(); ++i) {
    const char16_t u = text.charAt(i);
    const bool umlaut = u == 0x00FC || u == 0x01D6 || u == 0x01D8 || u == 0x01DA || u == 0x01DC;
    v.append(umlaut ? char16_t('v') : u);
  }
  plain.transliterate(v);
  std::string out;
  v.toLower().toUTF8String(out);
  // Anything but one lowercase syllable, such as an unchanged character or a reading with spaces,
  // gives an empty string, which the caller skips.
  return IsAsciiSyllable(out) ? out : std::string();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_pinyin_table pinyin_simp.dict.yaml OUTPUT.cpp\n");
    return 2;
  }
  std::ifstream dict(argv[1]);
  if (!dict) {
    std::fprintf(stderr, "make_pinyin_table: cannot read %s\n", argv[1]);
    return 1;
  }
  std::map<Chars, Reading> singles, words;
  std::string line;
  // Lines up to and including the "..." line that ends the YAML header are skipped.
  bool body = false;
  while (std::getline(dict, line)) {
    if (!body) {
      body = line == "...";
      continue;
    }
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string> fields = Split(line, '\t');
    if (fields.size() < 2) continue;
    const Chars word = DecodeUtf8(fields[0]);
    // A line with no third field gets weight 0.
    Reading r{Split(fields[1], ' '), fields.size() > 2 ? std::atol(fields[2].c_str()) : 0};
    // A reading is kept only when it has exactly one syllable per character, which every table
    // below relies on.
    if (r.syllables.size() != word.size() ||
        !std::all_of(r.syllables.begin(), r.syllables.end(), IsAsciiSyllable))
      continue;
    Keep(word.size() == 1 ? singles : words, word, r);
  }
  // Both tables must end up with entries, or nothing usable would be written.
  if (singles.empty() || words.empty()) {
    std::fprintf(stderr, "make_pinyin_table: no entries in %s\n", argv[1]);
    return 1;
  }

  // Traditional forms: the weight a little lower, so a form that is a word
  // of its own in the dictionary keeps that word's reading.
  const char* const configs[] = {"s2t.json", "s2tw.json", "s2hk.json"};
  for (const char* config : configs) {
    opencc_t cc = opencc_open(config);
    if (cc == reinterpret_cast<opencc_t>(-1)) {
      std::fprintf(stderr, "make_pinyin_table: OpenCC cannot open %s: %s\n", config, opencc_error());
      return 1;
    }
    // Converted forms are gathered first and inserted after the loop, because inserting into the
    // map being walked would change what the walk visits.
    for (auto* table : {&words, &singles}) {
      std::vector<std::pair<Chars, Reading>> added;
      for (const auto& [word, r] : *table) {
        std::string utf8;
        // The word is encoded back to UTF-8 through ICU, one code point at a time.
        for (char32_t c : word) {
          icu::UnicodeString(static_cast<UChar32>(c)).toUTF8String(utf8);
        }
        char* converted = opencc_convert_utf8(cc, utf8.data(), utf8.size());
        if (!converted) continue;
        const Chars other = DecodeUtf8(converted);
        opencc_convert_utf8_free(converted);
        // Only a changed form of the same length is kept, so its syllables still line up one per
        // character.
        if (other != word && other.size() == word.size()) added.push_back({other, {r.syllables, r.weight - 1}});
      }
      for (const auto& [word, r] : added)
        if (!table->count(word)) (*table)[word] = r;
    }
    opencc_close(cc);
  }

  // Both transliterators share one status, so a failure in either one stops the run here.
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Transliterator> hanLatin(
      icu::Transliterator::createInstance("Han-Latin", UTRANS_FORWARD, status));
  std::unique_ptr<icu::Transliterator> plain(
      icu::Transliterator::createInstance("NFD; [:Nonspacing Mark:] Remove; NFC", UTRANS_FORWARD, status));
  if (U_FAILURE(status)) {
    std::fprintf(stderr, "make_pinyin_table: ICU's Han-Latin: %s\n", u_errorName(status));
    return 1;
  }
  int fromIcu = 0;
  // The CJK Unified Ideographs, their Extension A and the Compatibility Ideographs.
  const std::pair<char32_t, char32_t> ranges[] = {{0x3400, 0x4DBF}, {0x4E00, 0x9FFF}, {0xF900, 0xFAFF}};
  for (const auto& [first, last] : ranges) {
    for (char32_t c = first; c <= last; ++c) {
      const Chars one(1, c);
      if (singles.count(one)) continue;
      const std::string reading = IcuReading(*hanLatin, *plain, c);
      if (reading.empty()) continue;
      // ICU readings get weight 0 and fill only characters that have no single reading yet.
      singles[one] = {{reading}, 0};
      ++fromIcu;
    }
  }

  // Syllables, numbered in order.
  std::map<std::string, uint32_t> syllableIndex;
  // The map is ordered by string, so each syllable's number is its alphabetical rank.
  for (const auto* table : {&singles, &words})
    for (const auto& [word, r] : *table)
      for (const std::string& s : r.syllables) syllableIndex.emplace(s, 0);
  uint32_t n = 0;
  for (auto& [s, index] : syllableIndex) index = n++;

  // Characters: those read alone and those that start a word.
  std::map<char32_t, uint16_t> charReading;
  for (const auto& [word, r] : singles) charReading[word[0]] = static_cast<uint16_t>(syllableIndex[r.syllables[0]]);
  // emplace leaves a single reading in place, so 0xFFFF goes only to characters that start a word
  // but have no reading alone.
  for (const auto& [word, r] : words) charReading.emplace(word[0], uint16_t(0xFFFF));

  std::ostringstream out;
  out << "// Made by make_pinyin_table from rime-data-pinyin-simp (Apache-2.0), OpenCC's\n"
      << "// Traditional forms and ICU " << U_ICU_VERSION << "'s Han-Latin; not to be edited.\n"
      << "#include \"platform/pinyin_table.h\"\n\nnamespace velkaro {\nnamespace {\n\n";
  // Syllables are written one after another, each ending in NUL; for "a" then "ai" the starts are
  // 0 and 2.
  out << "constexpr char kSyllables[] =\n    \"";
  std::vector<uint32_t> starts;
  uint32_t at = 0;
  for (const auto& [s, index] : syllableIndex) {
    starts.push_back(at);
    out << s << "\\0";
    at += static_cast<uint32_t>(s.size() + 1);
  }
  out << "\";\n";
  // Writes 16 values per row; the cast prints uint16_t values as numbers.
  auto numbers = [&out](const char* type, const char* name, const auto& values) {
    out << "constexpr " << type << " " << name << "[] = {";
    size_t column = 0;
    for (auto v : values) {
      out << (column++ % 16 == 0 ? "\n    " : " ") << static_cast<uint64_t>(v) << ",";
    }
    out << "\n};\n";
  };
  numbers("uint32_t", "kSyllableStarts", starts);

  std::vector<uint32_t> wordStarts, wordChars;
  std::vector<uint16_t> wordReadings;
  // words is ordered by its characters, so all words sharing a first character sit together and
  // form the half-open range [first, second) of word numbers.
  std::map<char32_t, std::pair<uint32_t, uint32_t>> wordsOf;
  uint32_t w = 0;
  for (const auto& [word, r] : words) {
    auto [it, fresh] = wordsOf.emplace(word[0], std::make_pair(w, w));
    it->second.second = w + 1;
    wordStarts.push_back(static_cast<uint32_t>(wordChars.size()));
    for (size_t k = 0; k < word.size(); ++k) {
      wordChars.push_back(word[k]);
      wordReadings.push_back(static_cast<uint16_t>(syllableIndex[r.syllables[k]]));
    }
    ++w;
  }
  // A closing entry lets word i span wordStarts[i] to wordStarts[i + 1] in kWordChars and
  // kWordReadings alike.
  wordStarts.push_back(static_cast<uint32_t>(wordChars.size()));

  std::vector<uint32_t> codes, begins, ends;
  std::vector<uint16_t> readings;
  // charReading is ordered by code point, so kCharCodes comes out ascending; a character that
  // starts no word gets the empty range 0 to 0.
  for (const auto& [c, reading] : charReading) {
    codes.push_back(c);
    readings.push_back(reading);
    auto it = wordsOf.find(c);
    begins.push_back(it == wordsOf.end() ? 0 : it->second.first);
    ends.push_back(it == wordsOf.end() ? 0 : it->second.second);
  }
  numbers("uint32_t", "kCharCodes", codes);
  numbers("uint16_t", "kCharReadings", readings);
  numbers("uint32_t", "kCharWordsBegin", begins);
  numbers("uint32_t", "kCharWordsEnd", ends);
  numbers("uint32_t", "kWordStarts", wordStarts);
  numbers("uint32_t", "kWordChars", wordChars);
  numbers("uint16_t", "kWordReadings", wordReadings);
  out << "\n}  // namespace\n\nconst PinyinTable& BuiltPinyinTable() {\n"
      << "  static constexpr PinyinTable table{kSyllables, kSyllableStarts, " << starts.size() << ",\n"
      << "      kCharCodes, kCharReadings, kCharWordsBegin, kCharWordsEnd, " << codes.size() << ",\n"
      << "      kWordStarts, kWordChars, kWordReadings, " << words.size() << "};\n"
      << "  return table;\n}\n\n}  // namespace velkaro\n";
  std::ofstream file(argv[2]);
  file << out.str();
  // flush reports a failed write to the file here, before the summary is printed.
  if (!file.flush()) {
    std::fprintf(stderr, "make_pinyin_table: cannot write %s\n", argv[2]);
    return 1;
  }
  std::fprintf(stderr, "make_pinyin_table: %zu characters (%d read by ICU), %zu words, %zu syllables\n",
               codes.size(), fromIcu, words.size(), starts.size());
  return 0;
}
