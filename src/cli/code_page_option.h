#pragma once
// "--from CODEPAGE": how tag text without an encoding (ID3v1, ID3v2
// encoding 0) is read, for every command that reads tags.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/legacy_text.h"

namespace velkaro::cli {

// "auto, gbk, big5, utf-8, latin1, shift-jis, euc-kr or cp1251".
std::string CodePageChoices();

// Whether args[i] is "--from" or "--from=CODEPAGE".
bool IsFromOption(std::string_view arg);

// The code page of the --from at args[i], moving i past a separate value;
// nullopt with error set when the value is missing or names no code page.
std::optional<CodePage> TakeFromOption(const std::vector<std::string>& args, size_t& i, std::string& error);

}  // namespace velkaro::cli
