// velkaro-cli tags-from-names --pattern P [--v1] [--v2] [--dry-run] PATH...:
// the fields read from each name, and with them the chosen tags written, as
// the MP3 page's "从文件名写入标签" does.
#include <iostream>

#include "cli/code_page_option.h"
#include "cli/commands.h"
#include "cli/parsed_args.h"
#include "cli/list_args.h"
#include "cli/row_output.h"
#include "cli/tag_text_output.h"
#include "platform/codepage.h"

namespace velkaro::cli {

int RunTagsFromNames(const ParsedArgs& args) {
  std::optional<std::string> pattern;
  if (const std::string* given = args.Last("--pattern")) {
    pattern = Utf8ToGb18030(*given);
    if (!pattern) return UsageError("tags-from-names", "选项" + Quoted("--pattern") + "的值不是 UTF-8");
  }
  bool v1 = args.Has("--v1"), v2 = args.Has("--v2");
  const bool dryRun = args.Has("--dry-run"), recursive = args.Has("--recursive");
  const std::vector<std::string>& paths = args.operands;
  if (!pattern) return UsageError("tags-from-names", "请给出 --pattern");
  if (const std::string problem = NamePatternProblem(*pattern); !problem.empty())
    return UsageError("tags-from-names", "--pattern: " + Gb18030ToUtf8(problem).value_or(""));
  if (!v1 && !v2) v2 = true;  // as the page's choice stands at start

  Application app({.use = ListUse::ReadOnce});
  const bool allRead = BuildList(app, paths, recursive);
  const std::vector<NameTagFields> fields = app.PreviewTagsFromNames(*pattern);
  TagsFromNamesTotals totals;
  if (!dryRun) totals = app.WriteTagsFromNames(fields, v1, v2, GivenCodePage(args));
  const RenameList& list = app.list();
  int fitting = 0;
  for (int r = 0; r < list.count(); ++r) {
    const RenameItem& item = list.item(r);
    fitting += fields[r].fits;
    if (recursive) std::cout << TsvName(list.folders()[item.folder].disk.view()) << '\t';
    std::cout << TsvName(item.diskName) << '\t' << EscapeTsv(TagTextToUtf8(list.newNameCell(r)));
    if (!dryRun) std::cout << '\t' << EscapeTsv(TagTextToUtf8(Mp3StatusText(item.mp3)));
    std::cout << '\n';
  }
  for (const std::string& w : totals.warnings) std::cerr << "velkaro-cli: " << TagTextToUtf8(w) << '\n';
  // The totals last, once every file is on the disk. A name that does not fit
  // is skipped by design; only a file that could not be written (or a path
  // that could not be read) fails the run.
  if (dryRun)
    std::cerr << "velkaro-cli: tags-from-names: " << fitting << " would be written, " << list.count() - fitting
              << " skipped (dry run, nothing written)\n";
  else
    std::cerr << "velkaro-cli: tags-from-names: " << totals.written << " written, " << totals.skipped << " skipped, "
              << totals.failed << " failed\n";
  return allRead && totals.failed == 0 ? kAllSucceeded : kSomeFailed;
}

}  // namespace velkaro::cli
