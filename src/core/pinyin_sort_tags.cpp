#include "core/pinyin_sort_tags.h"

#include "core/tag_text_conversion.h"
#include "platform/codepage.h"
#include "text/byte_text.h"

namespace velkaro {

std::vector<TagConversion> PreviewPinyinSortTags(RenameList& list) {
  std::vector<TagConversion> all(static_cast<size_t>(list.count()));
  for (int r = 0; r < list.count(); ++r) {
    const bool mp3 = HasExtension(list.item(r).oldName(), "MP3");
    if (mp3) all[r] = PlanPinyinSortTags(list.DiskPath(r));
    list.SetNewNameCell(r, TagConversionText(all[r], mp3, Gb("无需写入"), true));
    list.ClearTrouble(r);  // the cell holds texts now, not a name a run would fail on
  }
  if (list.count() > 0) list.NotifyRowsChanged(0, list.count() - 1);
  return all;
}

}  // namespace velkaro
