#pragma once
// Text inside tags: for ID3v2 frames the encoding byte, the terminators that end or
// separate values, and the conversion of each encoding to GB18030.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/legacy_text.h"

namespace velkaro {

enum TextEncoding : uint8_t {
  kLatin1 = 0,   // in practice also text in the code page of an old player (see IsLegacyEncoding)
  kUtf16 = 1,    // with a byte order mark
  kUtf16Be = 2,  // ID3v2.4
  kUtf8 = 3,     // ID3v2.4
};

// Joins the values of a frame that holds several; it cannot break a file name.
inline constexpr std::string_view kValueSeparator = "; ";

// Width of the terminator in this encoding: two zero bytes for UTF-16, else one.
size_t TerminatorWidth(uint8_t encoding);

// Position just past the first terminator of a string starting at from (a
// UTF-16 terminator must start at an even distance from from), or npos.
size_t SkipTerminated(std::string_view bytes, size_t from, uint8_t encoding);

// Whether text under this encoding byte carries no encoding of its own: 0
// (ISO-8859-1 by the format, but old players wrote their code page there) and
// any value the format does not define.
bool IsLegacyEncoding(uint8_t encoding);

// What a field's text without an encoding (ID3v1, encoding 0) was read as.
struct FieldReading {
  CodePage used = CodePage::Auto;  // Auto: the field holds no such text beyond ASCII
  bool unreadable = false;         // bytes shown as \xNN marks, besides a cut-off last character
  size_t cutTail = 0;              // bytes of a character cut off at its field's width: the last marks

  void Note(const LegacyText& text);
  bool operator==(const FieldReading&) const = default;
};

// Text without an encoding (an ID3v1 field, an encoding-0 string), read by
// DecodeLegacy under choice; what it was read as is noted in found, when given.
std::string LegacyFieldText(std::string_view bytes, CodePage choice, FieldReading* found = nullptr);

// One string in the given encoding, without terminator, as GB18030. Text
// without an encoding is read by LegacyFieldText under choice; malformed UTF-8
// or UTF-16 keeps what can be read.
std::string DecodeText(uint8_t encoding, std::string_view bytes, CodePage choice = CodePage::Auto,
                       FieldReading* found = nullptr);

// Every value of a text frame's body (after the encoding byte), joined by
// kValueSeparator; empty values and trailing terminators are left out.
std::string DecodeTextValues(uint8_t encoding, std::string_view bytes, CodePage choice = CodePage::Auto,
                             FieldReading* found = nullptr);

// A link for a WXXX frame, whose URL is ISO-8859-1: characters beyond ASCII
// written as percent-encoded UTF-8 ("http://例.cn/" -> "http://%E4%BE%8B.cn/").
std::string UrlForFrame(std::string_view gb);
// A WXXX URL as shown: percent-encoded UTF-8 beyond ASCII decoded, other
// bytes as text without an encoding.
std::string UrlFromFrame(std::string_view bytes, CodePage choice = CodePage::Auto, FieldReading* found = nullptr);

// A GB18030 text as UTF-16LE with a byte order mark; "" when it is not valid GB18030.
std::string EncodeUtf16WithBom(std::string_view gb);

}  // namespace velkaro
