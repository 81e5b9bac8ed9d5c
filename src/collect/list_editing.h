#pragma once
// Taking items out of the list, and the texts and menu states that follow
// the list's contents. The window only applies what these decide.
#include <string>
#include <vector>

#include "core/app_settings.h"
#include "core/rename_list.h"

namespace velkaro {

// Status bar part 0: "12个文件".
std::string FileCountText(int count);
// Status bar part 2: "自动预览－开" or "自动预览－关".
std::string AutoPreviewText(const AppSettings& settings);

// Removes the selected rows (any order); the new names left in the other
// rows stay as they were.
void DeleteSelected(RenameList& list, const std::vector<int>& selectedRows);
void ClearList(RenameList& list);

// Moves the selected rows one place up (or down) as a block each, past the
// unselected row before (after) them; rows already at the top (bottom) stay.
// Returns where the selected rows are now.
std::vector<int> MoveRows(RenameList& list, const std::vector<int>& selectedRows, bool up);

// The columns the list can be sorted by.
enum class SortKey { OldName, Folder };
// Sorts the list by the names (or folders) in the folder scan's order;
// descending is that order reversed. Equal folders keep their order.
void SortList(RenameList& list, SortKey key, bool ascending);

// The rows whose "MP3标签状态" cell is not empty.
std::vector<int> UntaggedRows(const RenameList& list);

// The page index of the MP3 page in the rule tabs.
inline constexpr int kMp3Page = 4;

// Enabled states of the list's context menu before it opens.
struct ListMenuState {
  bool preview = false;
  bool filter = false;
  bool deleteSelected = false;
  bool clear = false;
  bool tagInfo = false;
  bool deleteUntagged = false;
  bool selectAll = false;
  // "添加整个目录(&O)" and "加入文件(&F)" are always enabled.
  bool operator==(const ListMenuState&) const = default;
};
ListMenuState ListMenuStates(int currentRow, int rowCount, int currentPage);

}  // namespace velkaro
