#pragma once
// Where characters start and end in byte text. Texts are GB18030 bytes unless
// a name says UTF-8.
#include <cstddef>
#include <string>
#include <string_view>

namespace velkaro {

// Length in bytes of the character that starts at text[i]: 1 for a byte
// below 0x80, 4 for a GB18030 four-byte form (second byte '0'..'9'), else 2.
// Never reaches past the end of the text.
size_t CharLength(std::string_view text, size_t i);

// The longest run of whole characters from the start that fits in maxBytes.
std::string CutAtCharacter(std::string_view text, size_t maxBytes);

// No byte of 0x80 or above: the same bytes in every encoding we meet.
bool IsAscii(std::string_view text);

// Length of the well-formed UTF-8 sequence at text[i], with its code point in
// code; 0 when the bytes there are none (overlong forms, surrogates and values
// past U+10FFFF included).
size_t Utf8CharAt(std::string_view text, size_t i, char32_t& code);

}  // namespace velkaro
