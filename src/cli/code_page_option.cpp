#include "cli/code_page_option.h"

#include "cli/parsed_args.h"

namespace velkaro::cli {

std::string CodePageChoices() {
  std::string names;
  for (CodePage page : AllCodePages()) names += (names.empty() ? "" : " ") + std::string(CodePageCliName(page));
  return names;
}

CodePage GivenCodePage(const ParsedArgs& args) {
  const std::string* given = args.Last("--from");
  // The parser holds the value to the table's choices, each a code page.
  return given ? ParseCodePage(*given).value_or(CodePage::Auto) : CodePage::Auto;
}

}  // namespace velkaro::cli
