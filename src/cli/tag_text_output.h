#pragma once
// Tag texts (GB18030) on the command line (UTF-8), shared by the tag commands.
#include <optional>
#include <string>
#include <string_view>

namespace velkaro::cli {

// A tag text in UTF-8; a byte that is no GB18030 character becomes "?".
std::string TagTextToUtf8(std::string_view gb);

// Tab, newline, carriage return and backslash written as \t, \n, \r and \\;
// other C0 control characters and DEL as \xHH.
std::string EscapeTsv(std::string_view text);
void AppendEscapedTsv(std::string& out, char c);  // the same for one byte, appended

struct ParsedArgs;
// The tag version tag-write and tag-remove work on: 1 for --v1, 2 for --v2;
// 0 after a usage error when neither or both are given.
int TagVersionOf(const ParsedArgs& args);

// A UTF-8 argument as a tag text; nullopt when it is not valid UTF-8.
std::optional<std::string> ArgumentToTagText(std::string_view utf8);

}  // namespace velkaro::cli
