#pragma once
// The files to rename, in list order, and the cells the list view shows for
// them. Rows are 0-based; row r is the item the rules call item r + 1.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/compact_name.h"
#include "core/row_status.h"
#include "platform/file_system.h"
#include "platform/name_index.h"
#include "text/text_types.h"

namespace velkaro {


struct ItemFolder {
  Gb18030 text;         // shown in the "路径" cell, ends with "/"
  DiskPath disk;        // exact bytes on disk, ends with "/"
  uint64_t device = 0;  // the file system's device as a listing gave it; 0: not known
};

// A name's text where it reads otherwise than its bytes on disk; most names
// (all ASCII ones) read the same and leave it absent, 8 bytes.
class NameText {
 public:
  NameText() = default;
  NameText(const NameText& o) { Set(o); }
  NameText& operator=(const NameText& o) {
    if (this != &o) Set(o);
    return *this;
  }
  NameText(NameText&&) noexcept = default;
  NameText& operator=(NameText&&) noexcept = default;

  bool absent() const { return !text_; }
  std::string_view view() const;
  void Set(std::string_view text);
  void Clear() { text_.reset(); }

 private:
  void Set(const NameText& o) {
    if (o.absent())
      Clear();
    else
      Set(o.view());
  }
  std::unique_ptr<char[]> text_;  // its size (4 bytes), then its bytes
};

struct RenameItem {
  CompactName diskName;  // the exact bytes of the current name on disk (a DiskName, held compact)
  std::string newName;   // what the current rule produced; "" until computed
  // The current name as text (GB18030); a legacy name's bytes stand in it as
  // private-use characters (platform/disk_name_text.h), shown by core/shown_name.h.
  std::string_view oldName() const { return text.absent() ? diskName.view() : text.view(); }
  NameText text;        // where the text is not diskName itself
  uint32_t folder = 0;  // index into RenameList::folders()
  RunStatus status = RunStatus::None;
  Mp3Status mp3 = Mp3Status::None;
  NameTrouble trouble = NameTrouble::None;  // of the previewed new name, or of the failed move
  uint8_t systemError = 0;                  // errno of a SystemError (Linux's all fit in a byte)
};

// A file to append: where it lives and its name, both as bytes on disk.
struct FileOnDisk {
  DiskPath folder;  // ends with "/"
  DiskName name;
  uint64_t inode = 0;  // as the folder listing gave it; 0: not given
};

// The files of one folder to append, in order. The folder is held once: a
// large folder's path copied into every entry would weigh more than its names.
struct FolderFiles {
  DiskPath folder;  // ends with "/"
  std::vector<DiskName> names;
  std::vector<uint64_t> inodes;  // one per name, as the listing gave them; 0: not given
  uint64_t device = 0;           // the folder's device, as the listing gave it; 0: not known
};

// Told about every change of the rows, so a view can follow them.
class ListObserver {
 public:
  virtual ~ListObserver() = default;
  virtual void BeginAppendRows(int first, int last) = 0;
  virtual void EndAppendRows() = 0;
  virtual void BeginResetRows() = 0;
  virtual void EndResetRows() = 0;
  virtual void RowsChanged(int first, int last) = 0;
};

// Flags of RefreshRows.
enum RefreshFlags : int {
  kRefreshInsertRows = 1,  // show rows first..last (just appended)
  kRefreshNewNames = 2,    // write newName into the "新文件名" cell
  kRefreshFolder = 4,      // the "路径" cells of these rows changed
};

// What the list learns of each file as it is appended, so that a run moves
// only the file that was listed.
enum class Identities {
  // Nothing: a list that is only previewed never runs, so Append asks the
  // disk nothing per file.
  None,
  // The inode number of the folder listing stands for the file (a partial
  // identity): for a list run right after it is listed (velkaro-cli rename).
  // The run's check after each move completes it, where the check is a
  // lookup; many moves into one folder are checked by one listing of it,
  // which leaves them partial.
  // A folder whose listing numbers differ from what its files report (some
  // layered or network file systems) is asked file by file as with Asked.
  FromListing,
  // Each file asked in full.
  Asked,
};

class RenameList {
 public:
  explicit RenameList(Identities identities = Identities::Asked) : identitiesKind_(identities) {}

  int count() const { return static_cast<int>(items_.size()); }
  // Rows the view shows; equals count() except inside an append.
  int rowCount() const { return rows_; }

  const RenameItem& item(int row) const { return items_[row]; }
  const ItemFolder& folderOf(int row) const { return folders_[items_[row].folder]; }
  velkaro::DiskPath DiskPath(int row) const { return PathInFolder(folderOf(row).disk, items_[row].diskName.view()); }

  void SetObserver(ListObserver* observer) { observer_ = observer; }

  // Appends the files in order, then refreshes their rows (status reset
  // included). Returns the row of the first new item.
  int Append(const std::vector<FileOnDisk>& files);
  int AppendFolder(const FolderFiles& files);
  int AppendFolders(std::span<const FolderFiles> folders);  // one after the other, as one append

  // Removes the rows (any order, duplicates ignored); later rows move up.
  void RemoveRows(std::vector<int> rows);
  void Clear();
  // Puts the rows in a new order: row i becomes what row order[i] was, with
  // every cell. order must be a permutation of 0..count()-1, else nothing moves.
  void Reorder(const std::vector<int>& order);
  // Empties every "新文件名" cell and the preview's marks: after the rows
  // changed order or membership they no longer say what a run would do.
  // Marks of rows that show a run's outcome stay with that outcome.
  void ForgetNewNames();

  // What the rules write.
  void SetNewName(int row, std::string name) { items_[row].newName = std::move(name); }
  std::string& newNameRef(int row) { return items_[row].newName; }
  void SetMp3Status(int row, Mp3Status status);
  void SetTrouble(int row, NameTrouble trouble, int systemError = 0) {
    items_[row].trouble = trouble;
    items_[row].systemError = static_cast<uint8_t>(systemError >= 0 && systemError <= 255 ? systemError : 0);
  }
  void ClearTrouble(int row) { SetTrouble(row, NameTrouble::None); }

  // What the rename run and undo write.
  void SetStatus(int row, RunStatus status);
  void SetNewNameCell(int row, std::string cell);
  // What the "新文件名" cell of row shows.
  const std::string& newNameCell(int row) const;
  // After a successful move: the item now carries this name (text and disk bytes).
  void SetCurrentName(int row, std::string_view text, std::string_view disk);
  // After the program itself wrote the file anew (a tag saved through a new
  // file): the row's file is still the one the user listed.
  void RefreshIdentity(int row);
  // The file of row when it was listed; unknown for a list that takes no
  // identities, and after TakeIdentities.
  const FileIdentity& identity(int row) const;
  // Every row's identity, or none (empty) when the list takes none.
  const std::vector<FileIdentity>& identities() const { return identities_; }
  // Hands the identities to a run that outlives the list's use of them
  // (velkaro-cli), so that a large run holds them once.
  std::vector<FileIdentity> TakeIdentities() { return std::move(identities_); }

  // Writes cells of rows first..last by flags, clears all status cells when
  // row 0 shows one, and empties the stale "新文件名" cells below lastRow.
  void RefreshRows(int flags, int firstRow, int lastRow);

  // Tells the observer that cells of first..last changed (after a batch of Set... calls).
  void NotifyRowsChanged(int first, int last);

  const std::vector<ItemFolder>& folders() const { return folders_; }

  // The row that lists the file named diskName in folder (an index into
  // folders()), the first when it is listed more than once; -1 for none.
  // Kept from one call to the next while the rows and their names stay.
  int RowOfFile(uint32_t folder, std::string_view diskName) const { return FileIndex().Find({folder, diskName}); }
  // The same as an index, for loops over every row.
  const NameIndex& FileIndex() const;
  // The first row listing the same file as row (row itself, mostly).
  int FirstListingOf(int row) const;
  // Frees the file index (the next call builds it again). A run frees it once
  // planned, before its journal is built: its moves would make it stale anyway.
  void DropFileIndex();

 private:
  uint32_t FolderIndex(const velkaro::DiskPath& diskFolder, uint64_t device);
  // Appends count files; fileAt(i) gives the i-th as a FileRef.
  template <typename FileAt>
  int AppendFiles(size_t count, const FileAt& fileAt);
  void ForgetFileIndex() { indexed_ = false; }

  // No "新文件名" cell at or below this row shows a name: how far the stale
  // cells must be emptied, without walking every row at each keystroke.
  int filledEnd_ = 0;
  std::vector<RenameItem> items_;
  // One per item, apart from the items so that a run can take them over;
  // empty when no item has one.
  std::vector<FileIdentity> identities_;
  // The "新文件名" cells, one per item; none until a cell is first written (a
  // velkaro-cli run shows no cells).
  std::vector<std::string> cells_;
  void MakeCells() { cells_.resize(items_.size()); }
  std::vector<ItemFolder> folders_;
  std::unordered_map<velkaro::DiskPath, uint32_t> folderIndex_;
  int rows_ = 0;
  ListObserver* observer_ = nullptr;
  Identities identitiesKind_;

  // Built on demand; holds views of the items' names, so it stands only for
  // the item array it was built over (a copied list builds its own).
  mutable NameIndex fileIndex_;
  mutable std::vector<int> firstListing_;
  mutable bool indexed_ = false;
  mutable const RenameItem* indexedItems_ = nullptr;
  mutable size_t indexedCount_ = 0;
};

// Writes the main names of rows 0..n-1 into their newName and returns their
// extensions (dot included, "" when the name has none).
std::vector<std::string> SplitNames(RenameList& list, int n);

}  // namespace velkaro
