/*
 * Plans and previews converting the Chinese script of MP3 tag texts. A plan reads both tags once
 * and converts every field that ScriptConverts allows, recording each changed field's before and
 * after text. It builds an update request, through EditOneTag, only for a tag that changed. The
 * preview plans every row and writes the result into the row's new-name cell.
 */
#include "core/tag_script_conversion.h"

#include "core/tag_text_conversion.h"
#include "tags/file_tags.h"
#include "text/byte_text.h"

namespace velkaro {

TagConversion PlanTagScriptConversion(const DiskPath& path, ChineseScript to, const ChineseCorrections* corrections) {
  TagConversion plan;
  const FileTags tags = ReadFileTags(path);
  plan.opened = tags.opened;
  plan.error = tags.error;
  // A file that could not be opened keeps an empty plan, carrying the error for the cell text.
  if (!tags.opened) return plan;
  TagFieldEdits v1, v2;
  bool v1Changes = false, v2Changes = false;
  for (const TagFieldSpec& field : TagFields()) {
    if (!ScriptConverts(field)) continue;
    if (tags.hasId3v2) {
      const std::string& before = field.Of(tags.id3v2);
      std::string after = ConvertChinese(before, to, corrections);
      if (after != before) {
        plan.texts.push_back({"ID3v2 " + std::string(field.frame.id), before, after});
        v2[field.id] = std::move(after);
        v2Changes = true;
      }
    }
    if (tags.hasId3v1 && field.InId3v1()) {
      const std::string& before = field.Of(tags.id3v1);
      std::string after = ConvertChinese(before, to, corrections);
      if (after != before) {
        plan.texts.push_back({"ID3v1 " + field.Name(), before, after});
        v1[field.id] = std::move(after);
        v1Changes = true;
      }
    }
  }
  // Each tag through the tag window's edit of that tag; the other one kept.
  if (v1Changes) {
    const TagUpdateRequest r = EditOneTag(tags, 1, v1);
    plan.request.id3v1 = r.id3v1;
    plan.request.v1 = r.v1;
  }
  if (v2Changes) {
    const TagUpdateRequest r = EditOneTag(tags, 2, v2);
    plan.request.id3v2 = r.id3v2;
    plan.request.v2 = r.v2;
    plan.request.v2Options = r.v2Options;
  }
  return plan;
}

std::vector<TagConversion> PreviewTagScriptConversion(RenameList& list, ChineseScript to,
                                                      const ChineseCorrections* corrections) {
  std::vector<TagConversion> all(static_cast<size_t>(list.count()));
  for (int r = 0; r < list.count(); ++r) {
    const bool mp3 = HasExtension(list.item(r).oldName(), "MP3");
    // A row that is not an MP3 keeps a default plan, and TagConversionText reports it as skipped
    // before looking at the plan.
    if (mp3) all[r] = PlanTagScriptConversion(list.DiskPath(r), to, corrections);
    list.SetNewNameCell(r, TagConversionText(all[r], mp3, {}, true));
    list.ClearTrouble(r);  // the cell holds texts now, not a name a run would fail on
  }
  if (list.count() > 0) list.NotifyRowsChanged(0, list.count() - 1);
  return all;
}

}  // namespace velkaro
