#pragma once
// "--from CODEPAGE": how text without an encoding is read (tag text of ID3v1
// and ID3v2 encoding 0; names for the encoding rule).
#include <string>

#include "platform/legacy_text.h"

namespace velkaro::cli {

struct ParsedArgs;

// The words --from takes, space-separated, as the option table offers them.
std::string CodePageChoices();

// The code page given with --from (the last one counts); Auto when none is.
CodePage GivenCodePage(const ParsedArgs& args);

}  // namespace velkaro::cli
