// velkaro-cli tags-from-names --pattern P [--v1] [--v2] [--dry-run] PATH...:
// the fields read from each name, and with them the chosen tags written, as
// the MP3 page's "从文件名写入标签" does.
#include <iostream>

#include "cli/code_page_option.h"
#include "cli/commands.h"
#include "cli/list_args.h"
#include "cli/row_output.h"
#include "cli/tag_text_output.h"
#include "platform/codepage.h"

namespace velkaro::cli {

int RunTagsFromNames(const std::vector<std::string>& args) {
  std::optional<std::string> pattern;
  bool v1 = false, v2 = false, dryRun = false, recursive = false;
  CodePage from = CodePage::Auto;
  std::vector<std::string> paths;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--v1") {
      v1 = true;
    } else if (a == "--v2") {
      v2 = true;
    } else if (a == "--dry-run") {
      dryRun = true;
    } else if (a == "--recursive") {
      recursive = true;
    } else if (IsFromOption(a)) {
      std::string error;
      std::optional<CodePage> page = TakeFromOption(args, i, error);
      if (!page) return UsageError("tags-from-names: " + error);
      from = *page;
    } else if (a == "--pattern" || a.rfind("--pattern=", 0) == 0) {
      std::string value;
      if (a.size() > 9) {
        value = a.substr(10);
      } else if (i + 1 < args.size()) {
        value = args[++i];
      } else {
        return UsageError("tags-from-names: option '--pattern' needs a value");
      }
      pattern = Utf8ToGb18030(value);
      if (!pattern) return UsageError("tags-from-names: the value of '--pattern' is not UTF-8");
    } else if (a == "--") {
      paths.insert(paths.end(), args.begin() + static_cast<long>(i) + 1, args.end());
      break;
    } else if (a.size() > 1 && a[0] == '-') {
      return UsageError("tags-from-names: unknown option '" + a + "'");
    } else {
      paths.push_back(a);
    }
  }
  if (!pattern) return UsageError("tags-from-names: give --pattern");
  if (const std::string problem = NamePatternProblem(*pattern); !problem.empty())
    return UsageError("tags-from-names: --pattern: " + Gb18030ToUtf8(problem).value_or(""));
  if (paths.empty()) return UsageError("tags-from-names: no PATH given");
  if (!v1 && !v2) v2 = true;  // as the page's choice stands at start

  Application app({.use = ListUse::ReadOnce});
  const bool allRead = BuildList(app, paths, recursive);
  const std::vector<NameTagFields> fields = app.PreviewTagsFromNames(*pattern);
  TagsFromNamesTotals totals;
  if (!dryRun) totals = app.WriteTagsFromNames(fields, v1, v2, from);
  const RenameList& list = app.list();
  bool allFit = true;
  for (int r = 0; r < list.count(); ++r) {
    const RenameItem& item = list.item(r);
    allFit = allFit && fields[r].fits;
    std::cout << TsvName(item.diskName) << '\t' << EscapeTsv(TagTextToUtf8(list.newNameCell(r)));
    if (!dryRun) std::cout << '\t' << EscapeTsv(TagTextToUtf8(Mp3StatusText(item.mp3)));
    std::cout << '\n';
  }
  for (const std::string& w : totals.warnings) std::cerr << "velkaro-cli: " << TagTextToUtf8(w) << '\n';
  return allRead && allFit && totals.failed == 0 ? kAllSucceeded : kSomeFailed;
}

}  // namespace velkaro::cli
