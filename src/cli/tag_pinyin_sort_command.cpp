// velkaro-cli tag-pinyin-sort [--dry-run] PATH...: the ID3v2 sort frames of
// the artist, album and title written from their pinyin, as the window's
// "写入拼音排序" writes them; --dry-run shows each frame before and after and
// changes nothing.
#include <iostream>

#include "cli/commands.h"
#include "cli/list_args.h"
#include "cli/parsed_args.h"
#include "cli/tag_text_output.h"

namespace velkaro::cli {

int RunTagPinyinSort(const ParsedArgs& args) {
  const bool dryRun = args.Has("--dry-run"), recursive = args.Has("--recursive");
  Application app({.use = ListUse::ReadOnce});
  const bool allRead = BuildList(app, args.operands, recursive);
  const std::vector<TagConversion> plans = app.PreviewPinyinSortTags();
  TagConversionTotals totals;
  if (!dryRun) totals = app.WritePinyinSortTags(plans);
  const RenameList& list = app.list();
  for (int r = 0; r < list.count(); ++r) {
    std::cout << TagTextToUtf8(app.ShownPathOf(r).view()) << '\n';
    for (const ConvertedText& t : plans[r].texts)
      std::cout << "  " << t.where << ": " << (t.before.empty() ? "(none)" : TagTextToUtf8(t.before)) << " -> "
                << TagTextToUtf8(t.after) << '\n';
    const std::string outcome = dryRun ? list.newNameCell(r) : Mp3StatusText(list.item(r).mp3);
    if (plans[r].texts.empty() || !dryRun) std::cout << "  " << TagTextToUtf8(outcome) << '\n';
  }
  if (!dryRun)
    std::cerr << TagTextToUtf8(Application::TagChangeSummary(Application::TagChange::PinyinSort, totals)) << '\n';
  return allRead && totals.failed == 0 ? kAllSucceeded : kSomeFailed;
}

}  // namespace velkaro::cli
