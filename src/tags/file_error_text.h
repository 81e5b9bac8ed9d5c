#pragma once
// Why a file could not be read or written, in words for the user.
#include <string>
#include <system_error>

namespace velkaro {

// English, for velkaro-cli: "permission denied", "disk full", "not a regular file", ...
std::string FileErrorText(std::error_code error);

// The same in Chinese (GB18030), for the windows.
std::string FileErrorTextGb(std::error_code error);

}  // namespace velkaro
