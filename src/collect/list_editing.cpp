#include "collect/list_editing.h"

#include "platform/codepage.h"

namespace velkaro {

std::string FileCountText(int count) {
  static const std::string files = Gb("个文件");
  return std::to_string(count) + files;
}

std::string AutoPreviewText(const AppSettings& settings) {
  static const std::string on = Gb("自动预览－开"), off = Gb("自动预览－关");
  return settings.automaticPreview == 1 ? on : off;
}

void DeleteSelected(RenameList& list, const std::vector<int>& selectedRows) { list.RemoveRows(selectedRows); }

void ClearList(RenameList& list) { list.Clear(); }

std::vector<int> UntaggedRows(const RenameList& list) {
  std::vector<int> rows;
  for (int r = 0; r < list.count(); ++r)
    // The outcomes of writing tags from names say nothing of a missing tag.
    if (list.item(r).mp3 == Mp3Status::NoTag || list.item(r).mp3 == Mp3Status::NotMp3) rows.push_back(r);
  return rows;
}

ListMenuState ListMenuStates(int currentRow, int rowCount, int currentPage) {
  ListMenuState s;
  s.deleteSelected = s.tagInfo = currentRow != -1;
  const bool filled = rowCount > 0;
  s.clear = s.selectAll = s.filter = s.preview = filled;
  s.deleteUntagged = filled && currentPage == kMp3Page;
  return s;
}

}  // namespace velkaro
