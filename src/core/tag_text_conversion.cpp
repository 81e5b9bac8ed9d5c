/*
 * Shows and carries out tag text conversion over the list. PreviewTagConversion plans every row
 * and puts TagConversionText in the row's cell. ConvertTagTexts then writes the rows whose plans
 * convert, matching the plans vector to rows by index.
 */
#include "core/tag_text_conversion.h"

#include "platform/codepage.h"
#include "tags/file_error_text.h"
#include "text/byte_text.h"

namespace velkaro {

std::string TagConversionText(const TagConversion& plan, bool mp3, const std::string& nothing, bool withBefore) {
  // Skip reasons are checked in this order: not an MP3, not opened, then no ID3v2 tag.
  if (!mp3) return Gb("跳过：非MP3文件");
  if (!plan.opened) return Gb("跳过：") + FileErrorText(plan.error);
  if (plan.needsId3v2) return Gb("跳过：无ID3v2标签");
  const std::vector<std::string> parts = TagConversionParts(plan, withBefore);
  // An empty nothing falls back to the default text, so calls that use the {} default get it.
  if (parts.empty()) return nothing.empty() ? Gb("无需转换") : nothing;
  std::string text;
  for (const std::string& p : parts) text += (text.empty() ? "" : "; ") + p;
  return text;
}

std::vector<TagConversion> PreviewTagConversion(RenameList& list, CodePage page) {
  std::vector<TagConversion> all(static_cast<size_t>(list.count()));
  for (int r = 0; r < list.count(); ++r) {
    const bool mp3 = HasExtension(list.item(r).oldName(), "MP3");
    if (mp3) all[r] = PlanTagConversion(list.DiskPath(r), page);
    list.SetNewNameCell(r, TagConversionText(all[r], mp3));
    list.ClearTrouble(r);  // the cell holds texts now, not a name a run would fail on
  }
  if (list.count() > 0) list.NotifyRowsChanged(0, list.count() - 1);
  return all;
}

TagConversionTotals ConvertTagTexts(RenameList& list, const std::vector<TagConversion>& plans, Mp3Status converted,
                                    Mp3Status nothing) {
  TagConversionTotals totals;
  // The loop stops at whichever is shorter, the list or the plans, so rows beyond the plans keep
  // their status.
  for (int r = 0; r < list.count() && r < static_cast<int>(plans.size()); ++r) {
    const TagConversion& plan = plans[r];
    if (!HasExtension(list.item(r).oldName(), "MP3")) {
      ++totals.skipped;
      list.SetMp3Status(r, Mp3Status::NotMp3);
      continue;
    }
    if (!plan.opened) {
      ++totals.failed;
      list.SetMp3Status(r, Mp3Status::TagsWriteFailed);
      continue;
    }
    if (!plan.Converts()) {
      ++totals.skipped;
      // needsId3v2 takes priority over unreadable text, and only a plan with neither gets the
      // caller's nothing status.
      list.SetMp3Status(r, plan.needsId3v2   ? Mp3Status::NoId3v2Tag
                           : plan.Unreadable() ? Mp3Status::TextUnreadable
                                               : nothing);
      continue;
    }
    const TagUpdateResult result = ApplyTagConversion(list.DiskPath(r), plan);
    // If either tag fails to write, the whole row counts as failed, even when the other tag was
    // written.
    const bool ok = result.opened && result.id3v1 != TagOutcome::WriteFailed && result.id3v2 != TagOutcome::WriteFailed;
    if (ok) {
      ++totals.converted;
      list.SetMp3Status(r, converted);
      list.RefreshIdentity(r);  // a save through a new file is still the listed file
    } else {
      ++totals.failed;
      list.SetMp3Status(r, Mp3Status::TagsWriteFailed);
    }
    // Warnings are collected whatever the row's outcome, each prefixed with the row's old name.
    if (!result.id3v1Warning.empty())
      totals.warnings.push_back(std::string(list.item(r).oldName()) + ": " + result.id3v1Warning);
  }
  if (list.count() > 0) list.NotifyRowsChanged(0, list.count() - 1);
  return totals;
}

}  // namespace velkaro
