// velkaro-cli tag-convert --from auto|CODEPAGE [--dry-run] FILE...: tag text
// without an encoding read under the code page and written again as Unicode,
// as the MP3 page's "转换标签编码" does; --dry-run shows each text before and
// after and changes nothing. With --chinese s|t|tw|hk instead of --from, the
// text fields of both tags are converted to that Chinese script.
#include <iostream>

#include "cli/code_page_option.h"
#include "cli/commands.h"
#include "cli/parsed_args.h"
#include "cli/list_args.h"
#include "cli/tag_text_output.h"
#include "platform/chinese_script.h"
#include "platform/codepage.h"

namespace velkaro::cli {

int RunTagConvert(const ParsedArgs& args) {
  const std::string* chinese = args.Last("--chinese");
  if (chinese && args.Has("--from")) return UsageError("tag-convert", "--from 与 --chinese 只能给出一个");
  if (!chinese && !args.Has("--from"))
    return UsageError("tag-convert", "请给出 --from CODEPAGE（" + CodePageChoices() + "）或 --chinese SCRIPT（s tw hk t）");
  // The parser holds --chinese to the scripts' names.
  const std::optional<ChineseScript> script = chinese ? ParseChineseScript(*chinese) : std::nullopt;
  std::string why;
  if (script && !ChineseConverterReady(*script, &why))
    return UsageError("tag-convert", "无法打开简繁转换的词典：" + why);
  const std::optional<CodePage> from = script ? std::optional<CodePage>(CodePage::Auto) : GivenCodePage(args);
  const bool dryRun = args.Has("--dry-run"), recursive = args.Has("--recursive");
  const std::vector<std::string>& paths = args.operands;

  Application app({.use = ListUse::ReadOnce});
  const bool allRead = BuildList(app, paths, recursive);
  const std::vector<TagConversion> plans =
      script ? app.PreviewTagScriptConversion(*script) : app.PreviewTagConversion(*from);
  TagConversionTotals totals;
  if (!dryRun) totals = script ? app.ConvertTagScripts(plans) : app.ConvertTagTexts(plans);
  const RenameList& list = app.list();
  bool allReadable = true;
  for (int r = 0; r < list.count(); ++r) {
    const TagConversion& plan = plans[r];
    std::cout << TagTextToUtf8(app.ShownPathOf(r).view()) << '\n';
    for (const ConvertedText& t : plan.texts) {
      std::cout << "  " << t.where << ": " << TagTextToUtf8(t.before) << " -> ";
      if (t.unreadable)
        std::cout << "(unreadable as " << CodePageCliName(*from) << ", left as it is)\n";
      else if (script)
        std::cout << TagTextToUtf8(t.after) << '\n';
      else
        std::cout << TagTextToUtf8(t.after) << " (" << CodePageCliName(t.used) << ")\n";
    }
    allReadable = allReadable && !plan.Unreadable();
    const std::string outcome = dryRun ? list.newNameCell(r) : Mp3StatusText(list.item(r).mp3);
    if (plan.texts.empty() || !dryRun) std::cout << "  " << TagTextToUtf8(outcome) << '\n';
  }
  for (const std::string& w : totals.warnings) std::cerr << "velkaro-cli: " << TagTextToUtf8(w) << '\n';
  // The warnings stand on their lines above: only the totals follow.
  if (!dryRun)
    std::cerr << TagTextToUtf8(Application::TagChangeSummary(
                     script ? Application::TagChange::Script : Application::TagChange::Encoding, totals))
              << '\n';
  return allRead && allReadable && totals.failed == 0 ? kAllSucceeded : kSomeFailed;
}

}  // namespace velkaro::cli
