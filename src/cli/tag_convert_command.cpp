// velkaro-cli tag-convert --from auto|CODEPAGE [--dry-run] FILE...: tag text
// without an encoding read under the code page and written again as Unicode,
// as the MP3 page's "转换标签编码" does; --dry-run shows each text before and
// after and changes nothing.
#include <iostream>

#include "cli/code_page_option.h"
#include "cli/commands.h"
#include "cli/list_args.h"
#include "cli/tag_text_output.h"
#include "platform/codepage.h"

namespace velkaro::cli {

const char* TagConvertSynopsis() {
  return "tag-convert --from CODEPAGE [--dry-run] [--recursive] PATH...\n"
         "                                    tag text without an encoding (ID3v1, ID3v2 encoding 0)\n"
         "                                    read as CODEPAGE (auto, gbk, big5, utf-8, latin1,\n"
         "                                    shift-jis, euc-kr, cp1251) and written again as Unicode;\n"
         "                                    --dry-run shows each text before and after";
}

int RunTagConvert(const std::vector<std::string>& args) {
  std::optional<CodePage> from;
  bool dryRun = false, recursive = false;
  std::vector<std::string> paths;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--dry-run") {
      dryRun = true;
    } else if (a == "--recursive") {
      recursive = true;
    } else if (IsFromOption(a)) {
      std::string error;
      from = TakeFromOption(args, i, error);
      if (!from) return UsageError("tag-convert: " + error);
    } else if (a == "--") {
      paths.insert(paths.end(), args.begin() + static_cast<long>(i) + 1, args.end());
      break;
    } else if (a.size() > 1 && a[0] == '-') {
      return UsageError("tag-convert: unknown option '" + a + "'");
    } else {
      paths.push_back(a);
    }
  }
  if (!from) return UsageError("tag-convert: give --from CODEPAGE (" + CodePageChoices() + ")");
  if (paths.empty()) return UsageError("tag-convert: no PATH given");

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
