#pragma once
// Text inside tags: for ID3v2 frames the encoding byte, the terminators that end or
// separate values, and the conversion of each encoding to GB18030.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velkaro {

enum TextEncoding : uint8_t {
  kLatin1 = 0,   // in practice also code page 936 text written by old Chinese taggers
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

// One string in the given encoding, without terminator, as GB18030. Single-byte
// text is read as SingleByteText decides; malformed UTF-8 or UTF-16 keeps what
// can be read.
std::string DecodeText(uint8_t encoding, std::string_view bytes);

// Every value of a text frame's body (after the encoding byte), joined by
// kValueSeparator; empty values and trailing terminators are left out.
std::string DecodeTextValues(uint8_t encoding, std::string_view bytes);

// ISO-8859-1 bytes to GB18030.
std::string Latin1ToGb18030(std::string_view bytes);

// Single-byte text (ID3v1 fields, ID3v2 text under encoding 0) as a reader
// shows it: code page 936 as it stands when LooksLikeGbk, else ISO-8859-1
// converted to GB18030.
std::string SingleByteText(std::string_view bytes);

// Every run of bytes of 0x80 or above is made of GB2312 characters (both bytes
// A1-FE), at least one of them a symbol or a frequent character (first byte
// A1-A9 or B0-D7), and not every run reads as upper-case Latin-1 letters
// next to an upper-case ASCII letter ("AÇÃO").
bool LooksLikeGbk(std::string_view bytes);

// A GB18030 text as ISO-8859-1 bytes; nullopt when a character does not fit.
std::optional<std::string> Latin1Bytes(std::string_view gb);

// A link for a WXXX frame, whose URL is ISO-8859-1: characters beyond ASCII
// written as percent-encoded UTF-8 ("http://例.cn/" -> "http://%E4%BE%8B.cn/").
std::string UrlForFrame(std::string_view gb);
// A WXXX URL as shown: percent-encoded UTF-8 beyond ASCII decoded, other
// bytes as single-byte text.
std::string UrlFromFrame(std::string_view bytes);

// A GB18030 text as UTF-16LE with a byte order mark; "" when it is not valid GB18030.
std::string EncodeUtf16WithBom(std::string_view gb);

}  // namespace velkaro
