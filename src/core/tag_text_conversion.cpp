#include "core/tag_text_conversion.h"

#include <algorithm>

#include "platform/codepage.h"
#include "tags/file_error_text.h"
#include "tags/frame_table.h"
#include "tags/sort_frames.h"
#include "tags/tag_fields.h"
#include "text/byte_text.h"

namespace velkaro {
namespace {

// "歌曲名" for "ID3v2 TIT2" or "ID3v1 title"; the frame's identifier for frames of no field.
std::string Label(const std::string& where) {
  const std::string_view name = std::string_view(where).substr(6);
  if (where.rfind("ID3v1 ", 0) == 0) {
    for (const TagFieldSpec& f : TagFields())
      if (f.Name() == name) return f.label;
  }
  if (const FieldFrame* frame = FieldOfFrame(name)) return FieldSpec(frame->which).label;
  if (const SortFrame* sort = SortFrameOf(name)) return sort->label;
  return std::string(name);
}

}  // namespace

std::vector<std::string> TagConversionParts(const TagConversion& plan, bool withBefore) {
  std::vector<std::string> parts;
  for (const ConvertedText& t : plan.texts) {
    std::string part = Label(t.where) + "=";
    if (t.unreadable)
      part += Gb("（无法读取）") + t.before;
    else if (withBefore)
      part += (t.before.empty() ? Gb("（无）") : t.before) + Gb(" → ") + t.after;
    else
      part += t.after;
    if (std::find(parts.begin(), parts.end(), part) == parts.end()) parts.push_back(std::move(part));
  }
  return parts;
}

std::string TagConversionText(const TagConversion& plan, bool mp3, const std::string& nothing, bool withBefore) {
  if (!mp3) return Gb("跳过：非MP3文件");
  if (!plan.opened) return Gb("跳过：") + FileErrorText(plan.error);
  if (plan.needsId3v2) return Gb("跳过：无ID3v2标签");
  const std::vector<std::string> parts = TagConversionParts(plan, withBefore);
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
      list.SetMp3Status(r, plan.needsId3v2   ? Mp3Status::NoId3v2Tag
                           : plan.Unreadable() ? Mp3Status::TextUnreadable
                                               : nothing);
      continue;
    }
    const TagUpdateResult result = ApplyTagConversion(list.DiskPath(r), plan);
    const bool ok = result.opened && result.id3v1 != TagOutcome::WriteFailed && result.id3v2 != TagOutcome::WriteFailed;
    if (ok) {
      ++totals.converted;
      list.SetMp3Status(r, converted);
      list.RefreshIdentity(r);  // a save through a new file is still the listed file
    } else {
      ++totals.failed;
      list.SetMp3Status(r, Mp3Status::TagsWriteFailed);
    }
    if (!result.id3v1Warning.empty())
      totals.warnings.push_back(std::string(list.item(r).oldName()) + ": " + result.id3v1Warning);
  }
  if (list.count() > 0) list.NotifyRowsChanged(0, list.count() - 1);
  return totals;
}

}  // namespace velkaro
