#pragma once
// ASCII letter case in byte text: the bytes of a multi-byte character are
// never touched.
#include <string>
#include <string_view>

namespace velkaro {

bool IsAsciiLetter(std::string_view oneByte);

std::string UpperCase(std::string_view text);
std::string LowerCase(std::string_view text);

}  // namespace velkaro
