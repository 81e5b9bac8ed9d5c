#include "core/rename_list.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/codepage.h"
#include "platform/disk_name_text.h"
#include "text/byte_text.h"
#include "text/characters.h"

namespace velkaro {
namespace {

// One file to append, wherever the caller keeps it.
struct FileRef {
  const DiskPath& folder;
  const DiskName& name;
  uint64_t inode;
  uint64_t device = 0;  // of the folder; 0: not known
};

// Whether the inode numbers of one folder's listing can stand for its files:
// the first file with one is asked in full, and they serve when it agrees.
class ListedInodes {
 public:
  ListedInodes() = default;
  explicit ListedInodes(int folderFd) {
    struct stat st;
    if (folderFd >= 0 && fstat(folderFd, &st) == 0) {
      device_ = st.st_dev;
      state_ = State::Untried;
    }
  }
  FileIdentity IdentityOf(int folderFd, const FileRef& f) {
    if (state_ == State::Serve && f.inode != 0) {
      FileIdentity id;
      id.device = device_;
      id.inode = f.inode;
      id.partial = true;
      return id;
    }
    auto id = IdentityAt(folderFd, f.name.bytes());
    if (state_ == State::Untried && f.inode != 0)
      state_ = id && id->inode == f.inode && id->device == device_ ? State::Serve : State::Refused;
    return id.value_or(FileIdentity{});
  }

 private:
  enum class State { Refused, Untried, Serve };
  State state_ = State::Refused;
  uint64_t device_ = 0;
};

// The rows' parallel arrays (items, cells, identities) change together; an
// array the list does not hold (empty) stays empty.
template <typename T>
void KeepRows(std::vector<T>& rows, const std::vector<bool>& gone) {
  if (rows.empty()) return;
  size_t out = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (gone[i]) continue;
    if (out != i) rows[out] = std::move(rows[i]);
    ++out;
  }
  rows.resize(out);
}

template <typename T>
void Permute(std::vector<T>& rows, const std::vector<int>& order) {
  if (rows.empty()) return;
  std::vector<T> moved;
  moved.reserve(rows.size());
  for (int r : order) moved.push_back(std::move(rows[r]));
  rows = std::move(moved);
}

}  // namespace

std::string_view NameText::view() const {
  if (!text_) return {};
  uint32_t size = 0;
  std::memcpy(&size, text_.get(), sizeof size);
  return {text_.get() + sizeof size, size};
}

void NameText::Set(std::string_view text) {
  const uint32_t size = static_cast<uint32_t>(text.size());
  auto fresh = std::make_unique_for_overwrite<char[]>(sizeof size + size);
  std::memcpy(fresh.get(), &size, sizeof size);
  std::memcpy(fresh.get() + sizeof size, text.data(), size);
  text_ = std::move(fresh);  // after the copy: text may be a view of the old one
}

uint32_t RenameList::FolderIndex(const velkaro::DiskPath& diskFolder, uint64_t device) {
  auto [it, inserted] = folderIndex_.try_emplace(diskFolder, static_cast<uint32_t>(folders_.size()));
  if (inserted) folders_.push_back({TextOfDiskPath(diskFolder), diskFolder, device});
  if (device != 0) folders_[it->second].device = device;
  return it->second;
}

int RenameList::Append(const std::vector<FileOnDisk>& files) {
  return AppendFiles(files.size(), [&](size_t i) { return FileRef{files[i].folder, files[i].name, files[i].inode}; });
}

int RenameList::AppendFolder(const FolderFiles& files) { return AppendFolders({&files, 1}); }

int RenameList::AppendFolders(std::span<const FolderFiles> folders) {
  size_t count = 0;
  for (const FolderFiles& f : folders) count += f.names.size();
  // AppendFiles asks for the files in order: walk the folders along.
  size_t folder = 0, first = 0;  // the folder of the file asked for, and the index of its first file
  return AppendFiles(count, [&](size_t i) {
    while (i - first >= folders[folder].names.size()) first += folders[folder++].names.size();
    const FolderFiles& files = folders[folder];
    const size_t k = i - first;
    return FileRef{files.folder, files.names[k], k < files.inodes.size() ? files.inodes[k] : 0, files.device};
  });
}

template <typename FileAt>
int RenameList::AppendFiles(size_t count, const FileAt& fileAt) {
  int first = this->count();
  if (count == 0) return first;
  ForgetFileIndex();
  // Grows by half again at least, so that appending one file at a time stays linear.
  const size_t needed = items_.size() + count;
  if (needed > items_.capacity()) items_.reserve(std::max(needed, items_.capacity() + items_.capacity() / 2));
  const bool takesIdentities = identitiesKind_ != Identities::None;
  if (takesIdentities) {
    if (needed > identities_.capacity()) identities_.reserve(items_.capacity());
    identities_.resize(items_.size());  // rows appended before without one
  }
  // Each file's identity, so that the run moves only the file that was listed.
  // Files of one folder come one after the other: its index and descriptor
  // serve the whole run of them.
  int folderFd = -1;
  const velkaro::DiskPath* openFolder = nullptr;
  uint32_t folder = 0;
  ListedInodes inodes;
  for (size_t i = 0; i < count; ++i) {
    const FileRef f = fileAt(i);
    if (!openFolder || *openFolder != f.folder) {
      if (folderFd >= 0) close(folderFd);
      folderFd = takesIdentities
                     ? open(f.folder.empty() ? "." : f.folder.bytes().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)
                     : -1;
      openFolder = &f.folder;
      folder = FolderIndex(f.folder, f.device);
      inodes = ListedInodes(identitiesKind_ == Identities::FromListing ? folderFd : -1);
    }
    RenameItem item;
    item.folder = folder;
    item.diskName = f.name.view();
    if (Gb18030 text = TextOfDiskName(f.name); text.view() != f.name.view()) item.text.Set(text.view());
    items_.push_back(std::move(item));
    if (takesIdentities) identities_.push_back(folderFd >= 0 ? inodes.IdentityOf(folderFd, f) : FileIdentity{});
  }
  if (folderFd >= 0) close(folderFd);
  if (!cells_.empty()) MakeCells();
  RefreshRows(kRefreshInsertRows | kRefreshFolder, first, this->count() - 1);
  return first;
}

void RenameList::RemoveRows(std::vector<int> rows) {
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  rows.erase(std::remove_if(rows.begin(), rows.end(), [&](int r) { return r < 0 || r >= count(); }), rows.end());
  if (rows.empty()) return;
  ForgetFileIndex();
  if (observer_) observer_->BeginResetRows();
  std::vector<bool> gone(items_.size(), false);
  for (int r : rows) gone[r] = true;
  KeepRows(items_, gone);
  KeepRows(cells_, gone);
  KeepRows(identities_, gone);
  rows_ = count();
  filledEnd_ = std::min(filledEnd_, rows_);
  if (observer_) observer_->EndResetRows();
}

void RenameList::Reorder(const std::vector<int>& order) {
  if (order.size() != items_.size()) return;
  std::vector<bool> seen(items_.size(), false);
  bool moves = false;
  for (size_t i = 0; i < order.size(); ++i) {
    const int r = order[i];
    if (r < 0 || r >= count() || seen[r]) return;
    seen[r] = true;
    moves = moves || r != static_cast<int>(i);
  }
  if (!moves) return;  // the rows, their selection and the view stay as they are
  ForgetFileIndex();
  if (observer_) observer_->BeginResetRows();
  Permute(items_, order);
  Permute(cells_, order);
  Permute(identities_, order);
  // Filled cells may have moved below the old bound.
  if (!cells_.empty() && std::any_of(cells_.begin() + std::min<size_t>(filledEnd_, cells_.size()), cells_.end(),
                                     [](const std::string& c) { return !c.empty(); }))
    filledEnd_ = rows_;
  if (observer_) observer_->EndResetRows();
}

void RenameList::ForgetNewNames() {
  const int end = std::min(filledEnd_, static_cast<int>(cells_.size()));
  int changed = -1;
  for (int r = 0; r < end; ++r)
    if (!cells_[r].empty()) {
      cells_[r].clear();
      changed = r;
    }
  filledEnd_ = 0;
  for (int r = 0; r < count(); ++r)
    if (items_[r].trouble != NameTrouble::None && items_[r].status == RunStatus::None) {
      ClearTrouble(r);
      changed = std::max(changed, r);
    }
  NotifyRowsChanged(0, changed);
}

void RenameList::Clear() {
  ForgetFileIndex();
  if (observer_) observer_->BeginResetRows();
  items_.clear();
  cells_.clear();
  identities_.clear();
  folders_.clear();
  folderIndex_.clear();
  rows_ = 0;
  filledEnd_ = 0;
  if (observer_) observer_->EndResetRows();
}

void RenameList::SetMp3Status(int row, Mp3Status status) { items_[row].mp3 = status; }
void RenameList::SetStatus(int row, RunStatus status) { items_[row].status = status; }
void RenameList::SetNewNameCell(int row, std::string cell) {
  if (cells_.empty()) MakeCells();
  cells_[row] = std::move(cell);
  if (!cells_[row].empty()) filledEnd_ = std::max(filledEnd_, row + 1);
}

const std::string& RenameList::newNameCell(int row) const {
  static const std::string kNone;
  return static_cast<size_t>(row) < cells_.size() ? cells_[row] : kNone;
}

void RenameList::SetCurrentName(int row, std::string_view text, std::string_view disk) {
  RenameItem& item = items_[row];
  if (text == disk)
    item.text.Clear();
  else
    item.text.Set(text);
  item.diskName = disk;  // last: text or disk may be a view of the old name
  ForgetFileIndex();
}

void RenameList::RefreshIdentity(int row) {
  if (identities_.empty()) identities_.resize(items_.size());
  identities_[row] = IdentityAt(AT_FDCWD, DiskPath(row).bytes()).value_or(FileIdentity{});
}

const FileIdentity& RenameList::identity(int row) const {
  static const FileIdentity kUnknown;
  return static_cast<size_t>(row) < identities_.size() ? identities_[row] : kUnknown;
}

const NameIndex& RenameList::FileIndex() const {
  if (indexed_ && indexedItems_ == items_.data() && indexedCount_ == items_.size()) return fileIndex_;
  auto keyOf = [](const void* items, int row) {
    const RenameItem& item = static_cast<const RenameItem*>(items)[row];
    return NameKey{item.folder, item.diskName};
  };
  fileIndex_ = NameIndex(items_.size(), keyOf, items_.data());
  firstListing_.resize(items_.size());
  for (int r = 0; r < count(); ++r) firstListing_[r] = fileIndex_.Add({items_[r].folder, items_[r].diskName}, r);
  indexed_ = true;
  indexedItems_ = items_.data();
  indexedCount_ = items_.size();
  return fileIndex_;
}

void RenameList::DropFileIndex() {
  ForgetFileIndex();
  fileIndex_ = NameIndex();
  std::vector<int>().swap(firstListing_);
}

int RenameList::FirstListingOf(int row) const {
  FileIndex();
  return firstListing_[row];
}

void RenameList::NotifyRowsChanged(int first, int last) {
  if (observer_ && first <= last && rows_ > 0) observer_->RowsChanged(std::max(first, 0), std::min(last, rows_ - 1));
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
  if (flags & kRefreshNewNames) {
    if (cells_.empty() && lastRow >= firstRow) MakeCells();
    for (int r = firstRow; r <= lastRow; ++r) cells_[r] = items_[r].newName;
    if (lastRow >= firstRow) filledEnd_ = std::max(filledEnd_, lastRow + 1);
  }
  // Every cell below the range is emptied, past empty ones too (the MP3 rule
  // leaves empty cells between names); only rows once filled are visited.
  const int end = std::min(filledEnd_, rows_);
  for (int r = lastRow + 1; r < end; ++r) cells_[r].clear();
  if (end > lastRow + 1) {
    changedLast = std::max(changedLast, end - 1);
    filledEnd_ = std::max(lastRow + 1, 0);
  }
  NotifyRowsChanged(changedFirst, changedLast);
}

std::vector<std::string> SplitNames(RenameList& list, int n) {
  std::vector<std::string> extensions(static_cast<size_t>(std::max(n, 0)));
  for (int i = 0; i < n; ++i) {
    const std::string_view old = list.item(i).oldName();
    // Split's cut, written into the strings the rows already hold.
    const size_t dot = ExtensionStart(old);
    list.newNameRef(i).assign(old, 0, dot);
    extensions[i].assign(old, dot);
  }
  return extensions;
}

}  // namespace velkaro
