#pragma once
// Why a file could not be read or written, in words for the user.
#include <string>

namespace velkaro {

// errno value used for "the tag's size field is damaged beyond repair"
// (beside the file layer's own, ENOTREG_ERROR).
constexpr int EBADSIZE_ERROR = 1001;

// English, for velkaro-cli: "permission denied", "disk full", "not a regular file", ...
std::string FileErrorText(int err);

// The same in Chinese (GB18030), for the windows.
std::string FileErrorTextGb(int err);

}  // namespace velkaro
