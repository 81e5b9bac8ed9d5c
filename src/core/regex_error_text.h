#pragma once
// Why a regular expression does not compile, in the program's own words:
// PCRE2 gives its reasons in English only.
#include <string>

namespace velkaro {

// The reason for a PCRE2 compile error code, GB18030; a general one for
// codes a user rarely meets.
std::string RegexErrorReason(int pcre2ErrorCode);

}  // namespace velkaro
