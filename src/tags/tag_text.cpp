/*
 * Turns the text found in tags into GB18030, and GB18030 back into frame bytes. DecodeText picks a
 * decoder from the ID3v2 encoding byte and any leading byte order mark. UTF-16 and UTF-8 are
 * gathered as UTF-16 code units, with malformed parts patched or dropped, and then converted as a
 * whole. Text without an encoding goes to DecodeLegacy under the chosen code page and reports into
 * a FieldReading. DecodeTextValues splits a frame body at its terminators and decodes each value.
 */
#include "tags/tag_text.h"

#include <optional>

#include "platform/codepage.h"
#include "tags/byte_numbers.h"
#include "text/characters.h"

namespace velkaro {
namespace {

// A code point from U+10000 up becomes a surrogate pair: U+1F600 leaves 0xF600 after the
// subtraction, giving 0xD800 + 0x3D = 0xD83D and 0xDC00 + 0x200 = 0xDE00.
void AppendCodePoint(std::u16string& out, uint32_t cp) {
  if (cp == 0xFEFF) return;  // a byte order mark inside the text is no character
  if (cp >= 0x10000) {
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
  } else {
    out.push_back(static_cast<char16_t>(cp));
  }
}

std::string FromUtf16(const std::u16string& units) {
  // If the conversion fails, the whole field becomes empty rather than partly read.
  std::optional<std::string> gb = Utf16ToGb18030(units);
  return gb ? *gb : std::string();
}

// UTF-16 in the given order; an unpaired surrogate becomes U+FFFD, a lone last byte is dropped.
std::string DecodeUtf16(std::string_view b, bool bigEndian) {
  std::u16string units;
  units.reserve(b.size() / 2);
  // Two bytes make one unit, and the loop stops before an odd last byte.
  for (size_t i = 0; i + 1 < b.size(); i += 2) {
    uint16_t u = bigEndian ? static_cast<uint16_t>(ByteAt(b, i) << 8 | ByteAt(b, i + 1))
                           : static_cast<uint16_t>(ByteAt(b, i + 1) << 8 | ByteAt(b, i));
    units.push_back(static_cast<char16_t>(u));
  }
  std::u16string clean;
  clean.reserve(units.size());
  for (size_t i = 0; i < units.size(); ++i) {
    char16_t u = units[i];
    // A high surrogate is kept only when a low one follows it; i then moves past the pair, so the
    // low half is not seen again on its own.
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
      clean.push_back(u);
      clean.push_back(units[++i]);
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      clean.push_back(u'\uFFFD');
    } else if (u != 0xFEFF) {
      clean.push_back(u);
    }
  }
  return FromUtf16(clean);
}

// UTF-8; a byte that does not start a well-formed sequence is taken as ISO-8859-1,
// which is what a tagger that wrote Latin-1 under the UTF-8 mark meant.
std::string DecodeUtf8(std::string_view b) {
  std::u16string units;
  units.reserve(b.size());
  for (size_t i = 0; i < b.size();) {
    const uint8_t c = ByteAt(b, i);
    char32_t cp = 0;
    // A length of zero means no well-formed sequence starts at i. Only that one byte is used up,
    // so the next byte may still begin a valid sequence.
    const size_t len = Utf8CharAt(b, i, cp);
    if (len == 0) {
      if (c >= 0xA0) AppendCodePoint(units, c);  // 0x80-0x9F would be control characters: dropped
      i += 1;
    } else {
      AppendCodePoint(units, cp);
      i += len;
    }
  }
  return FromUtf16(units);
}

}  // namespace

size_t TerminatorWidth(uint8_t encoding) { return encoding == kUtf16 || encoding == kUtf16Be ? 2 : 1; }

size_t SkipTerminated(std::string_view b, size_t from, uint8_t encoding) {
  // One-byte encodings end at the first zero wherever it lies. UTF-16 checks only pairs at an even
  // distance from from: in 41 00 00 00, the zeros at 1 and 2 do not count, but those at 2 and 3
  // do, giving 4.
  if (TerminatorWidth(encoding) == 1) {
    size_t zero = b.find('\0', from);
    return zero == std::string_view::npos ? zero : zero + 1;
  }
  for (size_t i = from; i + 1 < b.size(); i += 2)
    if (b[i] == 0 && b[i + 1] == 0) return i + 2;
  return std::string_view::npos;
}

bool IsLegacyEncoding(uint8_t encoding) { return encoding != kUtf16 && encoding != kUtf16Be && encoding != kUtf8; }

void FieldReading::Note(const LegacyText& text) {
  // An Auto from one field does not wipe a code page that another field noted. unreadable stays
  // set once seen, and cutTail keeps the last nonzero count.
  if (text.used != CodePage::Auto) used = text.used;
  if (text.badBytes > 0) unreadable = true;
  if (text.cutTail > 0) cutTail = text.cutTail;
}

std::string LegacyFieldText(std::string_view bytes, CodePage choice, FieldReading* found) {
  // Pure ASCII reads the same under every code page, so it is returned without noting anything in
  // found.
  if (IsAscii(bytes)) return std::string(bytes);
  LegacyText text = DecodeLegacy(bytes, choice);
  if (found) found->Note(text);
  return std::move(text.text);
}

std::string DecodeText(uint8_t encoding, std::string_view b, CodePage choice, FieldReading* found) {
  switch (encoding) {
    case kUtf16:
      // FE FF means big-endian and FF FE means little-endian; the mark itself is dropped.
      if (b.size() >= 2 && ByteAt(b, 0) == 0xFE && ByteAt(b, 1) == 0xFF) return DecodeUtf16(b.substr(2), true);
      if (b.size() >= 2 && ByteAt(b, 0) == 0xFF && ByteAt(b, 1) == 0xFE) return DecodeUtf16(b.substr(2), false);
      return DecodeUtf16(b, false);  // no mark: the order most writers use
    case kUtf16Be:
      // Encoding 2 is big-endian, but a little-endian mark still wins over it.
      if (b.size() >= 2 && ByteAt(b, 0) == 0xFF && ByteAt(b, 1) == 0xFE) return DecodeUtf16(b.substr(2), false);
      return DecodeUtf16(b, true);
    case kUtf8:
      // A UTF-8 byte order mark is dropped, and ASCII needs no conversion.
      if (b.size() >= 3 && ByteAt(b, 0) == 0xEF && ByteAt(b, 1) == 0xBB && ByteAt(b, 2) == 0xBF) b.remove_prefix(3);
      return IsAscii(b) ? std::string(b) : DecodeUtf8(b);
    default:
      // Some taggers put a UTF-16 byte order mark into ISO-8859-1 text; it is no character.
      if (b.size() >= 2 &&
          ((ByteAt(b, 0) == 0xFE && ByteAt(b, 1) == 0xFF) || (ByteAt(b, 0) == 0xFF && ByteAt(b, 1) == 0xFE)))
        b.remove_prefix(2);
      return LegacyFieldText(b, choice, found);
  }
}

std::string DecodeTextValues(uint8_t encoding, std::string_view b, CodePage choice, FieldReading* found) {
  std::string out;
  size_t at = 0;
  // In encoding 0, "A\0\0B\0" gives "A", then an empty value that is skipped, then "B", joined as
  // "A; B". The last terminator leaves no value behind, because the loop ends at the body's end.
  while (at < b.size()) {
    size_t next = SkipTerminated(b, at, encoding);
    // A last value with no terminator runs to the end of the body.
    size_t end = next == std::string_view::npos ? b.size() : next - TerminatorWidth(encoding);
    std::string value = DecodeText(encoding, b.substr(at, end - at), choice, found);
    if (!value.empty()) {
      if (!out.empty()) out += kValueSeparator;
      out += value;
    }
    if (next == std::string_view::npos) break;
    at = next;
  }
  return out;
}

std::string UrlForFrame(std::string_view gb) {
  if (IsAscii(gb)) return std::string(gb);
  std::optional<std::string> utf8 = Gb18030ToUtf8(gb);
  if (!utf8) return std::string(gb);
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // Only bytes from 0x80 up are escaped, each as two uppercase hex digits. ASCII, a percent sign
  // included, passes through unchanged, just as UrlFromFrame undoes only such escapes.
  for (unsigned char c : *utf8) {
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 0xF]);
    }
  }
  return out;
}

std::string UrlFromFrame(std::string_view bytes, CodePage choice, FieldReading* found) {
  auto hex = [](char c) {
    return c >= '0' && c <= '9'   ? c - '0'
           : c >= 'A' && c <= 'F' ? c - 'A' + 10
           : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                  : -1;
  };
  // Only escapes of bytes beyond ASCII are undone: "%20" or "%2F" mean something to the link.
  std::string utf8;
  bool decoded = false;
  for (size_t i = 0; i < bytes.size(); ++i) {
    // A first hex digit of 8 or more means an escaped byte from 0x80 up; lower escapes are copied
    // as written.
    if (bytes[i] == '%' && i + 2 < bytes.size() && hex(bytes[i + 1]) >= 8 && hex(bytes[i + 2]) >= 0) {
      utf8.push_back(static_cast<char>(hex(bytes[i + 1]) << 4 | hex(bytes[i + 2])));
      i += 2;
      decoded = true;
    } else {
      utf8.push_back(bytes[i]);
    }
  }
  // The UTF-8 reading is used only for an all-ASCII link whose escapes form valid UTF-8. Raw bytes
  // beyond ASCII are read as text without an encoding.
  if (decoded && IsAscii(bytes)) {
    if (std::optional<std::string> gb = Utf8ToGb18030(utf8)) return *gb;
  }
  return LegacyFieldText(bytes, choice, found);
}

std::string EncodeUtf16WithBom(std::string_view gb) {
  std::optional<std::u16string> units = Gb18030ToUtf16(gb);
  if (!units) return {};
  // Little-endian after the FF FE mark, with the low byte of each unit first.
  std::string out = "\xFF\xFE";
  out.reserve(2 + units->size() * 2);
  for (char16_t u : *units) {
    out.push_back(static_cast<char>(u & 0xFF));
    out.push_back(static_cast<char>(u >> 8));
  }
  return out;
}

}  // namespace velkaro
