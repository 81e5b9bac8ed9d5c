#pragma once
// ASCII letter case in byte text: the bytes of a multi-byte character are
// never touched.
#include <string>
#include <string_view>

namespace velkaro {

bool IsAsciiLetter(std::string_view oneByte);

std::string UpperCase(std::string_view text);
std::string LowerCase(std::string_view text);

// Equal once the bytes 'A'..'Z' are read as 'a'..'z', wherever they stand
// (the ASCII rule file systems and INI files use).
bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b);

}  // namespace velkaro
