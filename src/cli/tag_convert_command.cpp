// velkaro-cli tag-convert --from auto|CODEPAGE [--dry-run] FILE...: tag text
// without an encoding read under the code page and written again as Unicode,
// as the MP3 page's "转换标签编码" does; --dry-run shows each text before and
// after and changes nothing.
#include <iostream>

#include "cli/code_page_option.h"
#include "cli/commands.h"
#include "cli/parsed_args.h"
#include "cli/list_args.h"
#include "cli/tag_text_output.h"
#include "platform/codepage.h"

namespace velkaro::cli {

int RunTagConvert(const ParsedArgs& args) {
  if (!args.Has("--from")) return UsageError("tag-convert", "请给出 --from CODEPAGE（" + CodePageChoices() + "）");
  const std::optional<CodePage> from = GivenCodePage(args);
  const bool dryRun = args.Has("--dry-run"), recursive = args.Has("--recursive");
  const std::vector<std::string>& paths = args.operands;

  Application app({.use = ListUse::ReadOnce});
  const bool allRead = BuildList(app, paths, recursive);
  const std::vector<TagConversion> plans = app.PreviewTagConversion(*from);
  TagConversionTotals totals;
  if (!dryRun) totals = app.ConvertTagTexts(plans);
  const RenameList& list = app.list();
  bool allReadable = true;
  for (int r = 0; r < list.count(); ++r) {
    const TagConversion& plan = plans[r];
    std::cout << TagTextToUtf8(app.ShownPathOf(r).view()) << '\n';
    for (const ConvertedText& t : plan.texts) {
      std::cout << "  " << t.where << ": " << TagTextToUtf8(t.before) << " -> ";
      if (t.unreadable)
        std::cout << "(unreadable as " << CodePageCliName(*from) << ", left as it is)\n";
      else
        std::cout << TagTextToUtf8(t.after) << " (" << CodePageCliName(t.used) << ")\n";
    }
    allReadable = allReadable && !plan.Unreadable();
    const std::string outcome = dryRun ? list.newNameCell(r) : Mp3StatusText(list.item(r).mp3);
    if (plan.texts.empty() || !dryRun) std::cout << "  " << TagTextToUtf8(outcome) << '\n';
  }
  for (const std::string& w : totals.warnings) std::cerr << "velkaro-cli: " << TagTextToUtf8(w) << '\n';
  if (!dryRun) std::cerr << TagTextToUtf8(Application::TagConversionReport(totals).text) << '\n';
  return allRead && allReadable && totals.failed == 0 ? kAllSucceeded : kSomeFailed;
}

}  // namespace velkaro::cli
