#pragma once
// Program texts are GB18030 byte strings; UTF-8 is spoken only at the edges
// (file names on disk, command line, widgets).
#include <optional>
#include <string>
#include <string_view>

#include "text/text_types.h"

namespace velkaro {

// Both return nullopt when the input holds a sequence that cannot be converted;
// nothing is ever replaced silently.
std::optional<Utf8> Gb18030ToUtf8(const Gb18030& gb);
std::optional<Gb18030> Utf8ToGb18030(const Utf8& utf8);
// The same on bare bytes, for a function's own slices of a text whose
// encoding it knows (a frame's bytes, a piece of a name).
std::optional<std::string> Gb18030ToUtf8(std::string_view gb);
std::optional<std::string> Utf8ToGb18030(std::string_view utf8);

// UTF-16 code units (native order) to GB18030; nullopt on an unpaired surrogate.
std::optional<std::string> Utf16ToGb18030(std::u16string_view utf16);
std::optional<std::u16string> Gb18030ToUtf16(std::string_view gb);

// A program text written as a UTF-8 literal in the source, in GB18030.
// Only for literals: they are valid by construction.
std::string Gb(std::string_view utf8Literal);

// Whether the bytes form a whole number of GB18030 characters.
bool IsValidGb18030(std::string_view gb);

}  // namespace velkaro
