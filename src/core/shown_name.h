#pragma once
// How the list shows a name. A legacy name (the bytes of an old code page)
// is read by DecodeLegacy, as tag texts are, and marked with the code page
// it was read in, since the text on screen is a guess and not its bytes.
#include <string>
#include <string_view>

namespace velkaro {

// The text of a "旧文件名" or "新文件名" cell for a name's text (GB18030):
// the text itself, or for legacy bytes their reading and its mark, as
// "你好.txt 〔GBK〕" ("〔编码不明〕" when some bytes no code page reads).
std::string ShownNameCell(std::string_view text);

// The name as the user reads it, without a mark: what the filter and the
// fields read from names see.
std::string ReadableName(std::string_view text);

// The tooltip of a legacy name's cell; "" for any other name.
std::string LegacyNameTip(std::string_view text);

}  // namespace velkaro
