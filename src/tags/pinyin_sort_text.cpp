/*
 * Turns GB18030 text into sort text. It decodes to UTF-8, replaces each run of adjacent Han
 * characters with their pinyin in one call, copies everything else as it is, and encodes back. A
 * space goes in only where pinyin would touch an ASCII letter or digit.
 */
#include "tags/pinyin_sort_text.h"

#include <optional>

#include "platform/codepage.h"
#include "platform/pinyin.h"
#include "text/characters.h"

namespace velkaro {
namespace {

// A character below U+3400, such as CJK punctuation, never counts as Han and is copied as it is.
bool IsHan(char32_t code) { return code >= 0x3400 && HasPinyin(code); }

bool IsAsciiAlnum(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

std::string PinyinSortText(std::string_view gb) {
  if (IsAscii(gb)) return {};
  const std::optional<std::string> utf8 = Gb18030ToUtf8(gb);
  if (!utf8) return {};
  const std::string_view text = *utf8;
  const PinyinOptions syllablesApart{PinyinStyle::Full, " "};
  std::string out;
  bool anyHan = false, afterHan = false;
  for (size_t i = 0; i < text.size();) {
    char32_t code = 0;
    size_t n = Utf8CharAt(text, i, code);
    // A byte Utf8CharAt cannot decode (n is 0) is copied alone, so the loop still advances.
    if (n == 0 || !IsHan(code)) {
      n = n ? n : 1;
      if (afterHan && IsAsciiAlnum(text[i])) out += ' ';
      out.append(text.substr(i, n));
      afterHan = false;
      i += n;
      continue;
    }
    size_t end = i;
    while (end < text.size()) {
      char32_t c = 0;
      const size_t k = Utf8CharAt(text, end, c);
      if (k == 0 || !IsHan(c)) break;
      end += k;
    }
    if (!out.empty() && IsAsciiAlnum(out.back())) out += ' ';
    out += PinyinUtf8(text.substr(i, end - i), syllablesApart);
    anyHan = afterHan = true;
    i = end;
  }
  if (!anyHan) return {};
  return Utf8ToGb18030(out).value_or(std::string());
}

}  // namespace velkaro
