#include "cli/code_page_option.h"

namespace velkaro::cli {

std::string CodePageChoices() {
  std::string out;
  const auto& pages = AllCodePages();
  for (size_t k = 0; k < pages.size(); ++k)
    out += (k == 0 ? "" : k + 1 == pages.size() ? " or " : ", ") + std::string(CodePageCliName(pages[k]));
  return out;
}

bool IsFromOption(std::string_view arg) { return arg == "--from" || arg.rfind("--from=", 0) == 0; }

std::optional<CodePage> TakeFromOption(const std::vector<std::string>& args, size_t& i, std::string& error) {
  std::string value;
  if (args[i].size() > 6) {
    value = args[i].substr(7);
  } else if (i + 1 < args.size()) {
    value = args[++i];
  } else {
    error = "option '--from' needs a value (" + CodePageChoices() + ")";
    return std::nullopt;
  }
  std::optional<CodePage> page = ParseCodePage(value);
  if (!page) error = "--from takes " + CodePageChoices() + ", not '" + value + "'";
  return page;
}

}  // namespace velkaro::cli
