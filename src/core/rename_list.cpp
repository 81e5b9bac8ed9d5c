#include "core/rename_list.h"

#include <algorithm>

#include "core/text_rules.h"
#include "platform/codepage.h"

namespace velkaro {

const std::string& RunStatusText(RunStatus status) {
  static const std::string texts[] = {"", Gb("更名成功"), Gb("更名失败"), Gb("撤消成功"), Gb("撤消失败")};
  return texts[static_cast<int>(status)];
}

const std::string& Mp3StatusText(Mp3Status status) {
  static const std::string texts[] = {"", Gb("无标签"), Gb("非MP3文件"), Gb("标签已写入"), Gb("标签写入失败"),
                                      Gb("文件名不符，未写入")};
  return texts[static_cast<int>(status)];
}

const std::string& NameTroubleText(NameTrouble trouble) {
  static const std::string texts[] = {"", Gb("新文件名无效：为空、为“.”或“..”、含有“/”，或无法写入磁盘"),
                                      Gb("与上面一行同一目录下的新文件名相同"), Gb("同一个文件已在上面列出"),
                                      Gb("目录中已有同名文件，且不会被改名移开")};
  return texts[static_cast<int>(trouble)];
}

std::string TextOfDiskName(std::string_view disk) {
  if (auto text = Utf8ToGb18030(disk)) return *std::move(text);
  if (IsValidGb18030(disk)) return std::string(disk);
  std::string shown;
  shown.reserve(disk.size());
  for (size_t i = 0; i < disk.size();) {
    size_t len = static_cast<unsigned char>(disk[i]) < 0x80 ? 1 : CharLength(disk, i);
    std::string_view ch = disk.substr(i, len);
    if (len > 1 && Gb18030ToUtf8(ch)) {
      shown.append(ch);
      i += len;
    } else if (len == 1) {
      shown.push_back(disk[i]);
      ++i;
    } else {
      shown.push_back('?');
      ++i;
    }
  }
  return shown;
}

bool DiskNameOfText(std::string_view text, std::string& disk) {
  if (IsAscii(text)) {
    disk.assign(text);
    return true;
  }
  auto utf8 = Gb18030ToUtf8(text);
  if (!utf8) return false;
  disk = *std::move(utf8);
  return true;
}

uint32_t RenameList::FolderIndex(const std::string& diskFolder) {
  auto [it, inserted] = folderIndex_.try_emplace(diskFolder, static_cast<uint32_t>(folders_.size()));
  if (inserted) folders_.push_back({TextOfDiskName(diskFolder), diskFolder});
  return it->second;
}

int RenameList::Append(const std::vector<FileOnDisk>& files) {
  int first = count();
  if (files.empty()) return first;
  ForgetFileIndex();
  items_.reserve(items_.size() + files.size());
  for (const FileOnDisk& f : files) {
    RenameItem item;
    item.folder = FolderIndex(f.folder);
    item.diskName = f.name;
    item.oldName = TextOfDiskName(f.name);
    items_.push_back(std::move(item));
  }
  RefreshRows(kRefreshInsertRows | kRefreshFolder, first, count() - 1);
  return first;
}

void RenameList::RemoveRows(std::vector<int> rows) {
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  rows.erase(std::remove_if(rows.begin(), rows.end(), [&](int r) { return r < 0 || r >= count(); }),
             rows.end());
  if (rows.empty()) return;
  ForgetFileIndex();
  if (observer_) observer_->BeginResetRows();
  std::vector<bool> gone(items_.size(), false);
  for (int r : rows) gone[r] = true;
  size_t out = 0;
  for (size_t i = 0; i < items_.size(); ++i) {
    if (gone[i]) continue;
    if (out != i) items_[out] = std::move(items_[i]);
    ++out;
  }
  items_.resize(out);
  rows_ = count();
  if (observer_) observer_->EndResetRows();
}

void RenameList::Clear() {
  ForgetFileIndex();
  if (observer_) observer_->BeginResetRows();
  items_.clear();
  folders_.clear();
  folderIndex_.clear();
  rows_ = 0;
  if (observer_) observer_->EndResetRows();
}

void RenameList::SetMp3Status(int row, Mp3Status status) { items_[row].mp3 = status; }
void RenameList::SetStatus(int row, RunStatus status) { items_[row].status = status; }
void RenameList::SetNewNameCell(int row, std::string cell) { items_[row].newNameCell = std::move(cell); }

void RenameList::SetCurrentName(int row, std::string text, std::string disk) {
  items_[row].oldName = std::move(text);
  items_[row].diskName = std::move(disk);
  ForgetFileIndex();
}

const NameIndex& RenameList::FileIndex() const {
  if (indexed_ && indexedItems_ == items_.data() && indexedCount_ == items_.size()) return fileIndex_;
  fileIndex_ = NameIndex(items_.size());
  firstListing_.resize(items_.size());
  for (int r = 0; r < count(); ++r) firstListing_[r] = fileIndex_.Add({items_[r].folder, items_[r].diskName}, r);
  indexed_ = true;
  indexedItems_ = items_.data();
  indexedCount_ = items_.size();
  return fileIndex_;
}

int RenameList::FirstListingOf(int row) const {
  FileIndex();
  return firstListing_[row];
}

void RenameList::NotifyRowsChanged(int first, int last) {
  if (observer_ && first <= last && rows_ > 0)
    observer_->RowsChanged(std::max(first, 0), std::min(last, rows_ - 1));
}

void RenameList::RefreshRows(int flags, int firstRow, int lastRow) {
  int changedFirst = firstRow, changedLast = lastRow;
  if (rows_ > 0 && items_[0].status != RunStatus::None) {
    for (int r = 0; r < rows_; ++r) items_[r].status = RunStatus::None;
    changedFirst = 0;
    changedLast = rows_ - 1;
  }
  if ((flags & kRefreshInsertRows) && lastRow >= firstRow) {
    if (observer_) observer_->BeginAppendRows(firstRow, lastRow);
    rows_ = lastRow + 1;
    if (observer_) observer_->EndAppendRows();
  }
  if (flags & kRefreshNewNames)
    for (int r = firstRow; r <= lastRow; ++r) items_[r].newNameCell = items_[r].newName;
  int r = lastRow + 1;
  for (; r < rows_ && !items_[r].newNameCell.empty(); ++r) items_[r].newNameCell.clear();
  changedLast = std::max(changedLast, r - 1);
  NotifyRowsChanged(changedFirst, changedLast);
}

std::vector<std::string> SplitNames(RenameList& list, int n) {
  std::vector<std::string> extensions(static_cast<size_t>(std::max(n, 0)));
  for (int i = 0; i < n; ++i) {
    const std::string& old = list.item(i).oldName;
    std::string& main = list.newNameRef(i);
    int p = FindLast(old, ".");
    if (p == -1) {
      main = old;
    } else {
      main.assign(old, 0, p - 1);
      extensions[i].assign(old, p - 1);
    }
  }
  return extensions;
}

}  // namespace velkaro
