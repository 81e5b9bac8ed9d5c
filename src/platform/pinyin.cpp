/*
 * Turns Chinese characters into capitalised pinyin, either whole syllables or initials only.
 * PinyinUtf8 gathers runs of characters that have a reading and passes each run to AppendRun,
 * which reads it through PinyinOfRun. In PinyinOfRun, a run of two or three characters may open
 * with a surname reading. After that, each position takes the longest table word starting there,
 * or else the character's own reading. Everything outside a run is copied unchanged, and Pinyin
 * wraps all this for GB18030 text.
 */
#include "platform/pinyin.h"

#include <algorithm>

#include "platform/codepage.h"
#include "platform/pinyin_table.h"
#include "text/characters.h"

namespace velkaro {
namespace {

constexpr uint32_t kNone = UINT32_MAX;

// charCodes must be sorted for lower_bound; the index found addresses the per-character arrays.
uint32_t CharIndex(const PinyinTable& t, char32_t code) {
  const uint32_t* end = t.charCodes + t.charCount;
  const uint32_t* it = std::lower_bound(t.charCodes, end, static_cast<uint32_t>(code));
  return it != end && *it == code ? static_cast<uint32_t>(it - t.charCodes) : kNone;
}

std::string_view Syllable(const PinyinTable& t, uint16_t index) {
  if (index == PinyinTable::kNoReading || index >= t.syllableCount) return {};
  // The view is built from a bare pointer, so each syllable ends at a NUL byte.
  return t.syllables + t.syllableStarts[index];
}

// wordStarts holds one more offset than there are words.
uint32_t WordLength(const PinyinTable& t, uint32_t w) { return t.wordStarts[w + 1] - t.wordStarts[w]; }

// The longest word of the table at the start of run (two characters or
// more), as its index; kNone when none. Words are in code point order, so
// the words that share the first k characters stand together and narrow
// with each further character.
uint32_t LongestWord(const PinyinTable& t, uint32_t firstChar, std::u32string_view run) {
  // Words starting with the first character; each step keeps only those whose k-th character
  // equals run[k].
  uint32_t lo = t.charWordsBegin[firstChar], hi = t.charWordsEnd[firstChar];
  uint32_t best = kNone;
  for (uint32_t k = 1; k < run.size() && lo < hi; ++k) {
    // A word of exactly k characters equals the prefix and sorts first.
    if (WordLength(t, lo) == k) ++lo;
    auto charAt = [&](uint32_t w) { return t.wordChars[t.wordStarts[w] + k]; };
    const char32_t c = run[k];
    uint32_t a = lo, b = hi;
    while (a < b) {
      const uint32_t mid = a + (b - a) / 2;
      if (charAt(mid) < c) a = mid + 1; else b = mid;
    }
    lo = a;
    b = hi;
    while (a < b) {
      const uint32_t mid = a + (b - a) / 2;
      if (charAt(mid) <= c) a = mid + 1; else b = mid;
    }
    hi = a;
    // e.g. with run ABC and words AB, ABC, ABD, AC: at k=1 AB, ABC and ABD remain and AB is whole,
    // so best=AB. At k=2 AB is dropped, ABC remains, and best=ABC.
    if (lo < hi && WordLength(t, lo) == k + 1) best = lo;
  }
  return best;
}

// Surnames whose reading as a surname is not their usual one.
struct Surname {
  char32_t code;
  const char* reading;
};
constexpr Surname kSurnames[] = {
    {U'曾', "zeng"}, {U'单', "shan"}, {U'單', "shan"}, {U'解', "xie"},  {U'仇', "qiu"},  {U'朴', "piao"},
    {U'查', "zha"},  {U'区', "ou"},   {U'區', "ou"},   {U'盖', "ge"},   {U'蓋', "ge"},   {U'乐', "yue"},
    {U'樂', "yue"},  {U'缪', "miao"}, {U'繆', "miao"}, {U'翟', "zhai"}, {U'覃', "qin"},  {U'种', "chong"},
    {U'種', "chong"}, {U'秘', "bi"},  {U'尉', "yu"},   {U'折', "she"},  {U'员', "yun"},  {U'員', "yun"},
    {U'召', "shao"}, {U'华', "hua"},  {U'華', "hua"},  {U'任', "ren"},  {U'沈', "shen"}, {U'燕', "yan"},
    {U'宁', "ning"}, {U'寧', "ning"}, {U'纪', "ji"},   {U'紀', "ji"},   {U'繁', "po"},   {U'长', "chang"},
    {U'長', "chang"}, {U'重', "chong"}, {U'句', "gou"}, {U'阚', "kan"}, {U'闞', "kan"},
};

// A linear scan; nullptr when the character has no surname reading.
const char* SurnameReading(char32_t code) {
  for (const Surname& s : kSurnames)
    if (s.code == code) return s.reading;
  return nullptr;
}

// e.g. U+4E2D is below 0x10000, so it takes three bytes: E4 B8 AD.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

void AppendRun(std::string& out, std::u32string_view run, const PinyinOptions& o) {
  const std::vector<std::string> syllables = PinyinOfRun(run);
  bool first = true;
  for (size_t i = 0; i < run.size(); ++i) {
    const std::string& s = syllables[i];
    if (s.empty()) {  // no reading: the character itself
      AppendUtf8(out, run[i]);
      // first is reset, so no separator follows a raw character.
      first = true;
      continue;
    }
    if (!first) out += o.separator;
    first = false;
    // Upper-cases the first letter, assuming lower-case ASCII. With syllables zhong and guo and
    // separator "-", Full gives Zhong-Guo and the other styles give Z-G.
    out.push_back(static_cast<char>(s[0] - 'a' + 'A'));
    if (o.style == PinyinStyle::Full) out.append(s, 1);
  }
}

}  // namespace

bool HasPinyin(char32_t code) {
  const PinyinTable& t = BuiltPinyinTable();
  const uint32_t i = CharIndex(t, code);
  // A character counts if it has a reading of its own or starts a word.
  return i != kNone && (t.charReadings[i] != PinyinTable::kNoReading || t.charWordsBegin[i] < t.charWordsEnd[i]);
}

std::vector<std::string> PinyinOfRun(std::u32string_view run) {
  const PinyinTable& t = BuiltPinyinTable();
  std::vector<std::string> out(run.size());
  size_t i = 0;
  if (run.size() >= 2 && run.size() <= 3) {
    const char* surname = SurnameReading(run[0]);
    const uint32_t c = CharIndex(t, run[0]);
    // The surname reading is skipped when the run starts with a table word, so the word's reading
    // wins.
    if (surname && (c == kNone || LongestWord(t, c, run) == kNone)) {
      out[0] = surname;
      i = 1;
    }
  }
  while (i < run.size()) {
    const uint32_t c = CharIndex(t, run[i]);
    // Characters outside the table keep an empty string.
    if (c == kNone) {
      ++i;
      continue;
    }
    const uint32_t w = LongestWord(t, c, run.substr(i));
    if (w == kNone) {
      // This is empty when the character has no reading of its own.
      out[i++] = std::string(Syllable(t, t.charReadings[c]));
      continue;
    }
    const uint32_t start = t.wordStarts[w], n = WordLength(t, w);
    // The word matched inside run, so i + k stays in range.
    for (uint32_t k = 0; k < n; ++k) out[i + k] = std::string(Syllable(t, t.wordReadings[start + k]));
    i += n;
  }
  return out;
}

std::string PinyinUtf8(std::string_view utf8, const PinyinOptions& options) {
  if (IsAscii(utf8)) return std::string(utf8);
  std::string out;
  out.reserve(utf8.size() * 2);
  std::u32string run;
  for (size_t i = 0; i < utf8.size();) {
    char32_t code = 0;
    size_t n = Utf8CharAt(utf8, i, code);
    // Only code points from 0x3400 up that have a reading join a run; anything else ends the run
    // and is copied as its own bytes.
    if (n > 0 && code >= 0x3400 && HasPinyin(code)) {
      run.push_back(code);
      i += n;
      continue;
    }
    if (!run.empty()) {
      AppendRun(out, run, options);
      run.clear();
    }
    // An undecodable byte (length 0) is copied alone, so the loop still advances.
    n = n ? n : 1;
    out.append(utf8.substr(i, n));
    i += n;
  }
  if (!run.empty()) AppendRun(out, run, options);
  return out;
}

std::string Pinyin(std::string_view gb, const PinyinOptions& options) {
  if (IsAscii(gb)) return std::string(gb);
  const std::optional<std::string> utf8 = Gb18030ToUtf8(gb);
  // If either conversion fails, the input comes back unchanged.
  if (!utf8) return std::string(gb);
  const std::string converted = PinyinUtf8(*utf8, options);
  return Utf8ToGb18030(converted).value_or(std::string(gb));
}

}  // namespace velkaro
