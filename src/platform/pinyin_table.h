#pragma once
// The pinyin readings the build made (tools/make_pinyin_table.cpp): the
// words and characters of Debian's rime-data-pinyin-simp (Apache-2.0, from the
// Android Pinyin IME), each word also in its Traditional forms, and for the
// Han characters that dictionary lacks, ICU's Han-Latin reading. Syllables
// are lower-case ASCII without tones, "v" standing for "ü" (lv, nve).
#include <cstdint>

namespace velkaro {

struct PinyinTable {
  static constexpr uint16_t kNoReading = 0xFFFF;

  // The syllables, each ended by a NUL; syllableStarts[i] is where syllable i begins.
  const char* syllables;
  const uint32_t* syllableStarts;
  uint32_t syllableCount;

  // Characters in code point order: the reading of the character alone, and
  // the range of words (in phrase order) that start with it.
  const uint32_t* charCodes;
  const uint16_t* charReadings;
  const uint32_t* charWordsBegin;
  const uint32_t* charWordsEnd;
  uint32_t charCount;

  // Words of two or more characters in code point order; word w holds
  // wordChars[wordStarts[w] .. wordStarts[w + 1]) and the reading of each
  // character at the same places of wordReadings.
  const uint32_t* wordStarts;  // wordCount + 1 entries
  const uint32_t* wordChars;
  const uint16_t* wordReadings;
  uint32_t wordCount;
};

// The table compiled into the program.
const PinyinTable& BuiltPinyinTable();

}  // namespace velkaro
