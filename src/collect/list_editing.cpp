#include "collect/list_editing.h"

#include <algorithm>
#include <numeric>

#include "collect/name_order.h"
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

std::vector<int> MoveRows(RenameList& list, const std::vector<int>& selectedRows, bool up) {
  const int n = list.count();
  std::vector<char> selected(n, 0);
  for (int r : selectedRows)
    if (r >= 0 && r < n) selected[r] = 1;
  std::vector<int> order(n);
  std::iota(order.begin(), order.end(), 0);
  // Each selected row trades places with the unselected one beside it, so a
  // block moves as a whole and a block at the edge stays where it is.
  const int step = up ? -1 : 1;
  for (int i = 0; i < n; ++i) {
    const int r = up ? i : n - 1 - i;
    const int other = r + step;
    if (!selected[r] || other < 0 || other >= n || selected[other]) continue;
    std::swap(order[r], order[other]);
    std::swap(selected[r], selected[other]);
  }
  list.Reorder(order);
  std::vector<int> now;
  for (int r = 0; r < n; ++r)
    if (selected[r]) now.push_back(r);
  return now;
}

void SortList(RenameList& list, SortKey key, bool ascending) {
  const int n = list.count();
  if (key == SortKey::OldName) {
    // The folder scan's order, each key made once; rows of one name keep
    // their order either way.
    std::vector<std::string_view> names(n);
    for (int r = 0; r < n; ++r) names[r] = list.item(r).diskName;
    const std::vector<size_t> up = DiskNameOrder(names);
    std::vector<int> order(up.begin(), up.end());
    if (!ascending) {
      std::reverse(order.begin(), order.end());
      for (auto run = order.begin(); run != order.end();) {
        auto end = std::find_if(run, order.end(), [&](int r) { return names[r] != names[*run]; });
        std::reverse(run, end);
        run = end;
      }
    }
    list.Reorder(order);
    return;
  }
  // Few folders, many rows: one key per folder.
  NameCollator collator;
  std::vector<std::string> folderKeys;
  for (const ItemFolder& f : list.folders()) folderKeys.push_back(collator.KeyOfDiskName(f.disk.view()));
  std::vector<int> order(n);
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int x, int y) {
    const uint32_t fx = list.item(x).folder, fy = list.item(y).folder;
    int c = folderKeys[fx].compare(folderKeys[fy]);
    if (c == 0) c = list.folders()[fx].disk.view().compare(list.folders()[fy].disk.view());
    return ascending ? c < 0 : c > 0;
  });
  list.Reorder(order);
}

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
