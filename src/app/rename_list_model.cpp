/*
 * A Qt table model over a RenameList with five columns: old name, new name, folder, status and MP3
 * status. It registers itself as the list's observer on construction and removes itself in the
 * destructor. The list's append and reset notices become Qt's insert and reset calls, and its row
 * changes become dataChanged. After every append or reset it recomputes folderCut_, the leading
 * folder bytes shared by all rows that the 路径 cells leave out. data builds each cell on demand
 * from the list.
 */
#include "app/rename_list_model.h"

#include <QColor>

#include "app/toolbar_icons.h"
#include "core/folder_cell.h"
#include "core/shown_name.h"
#include "platform/window/qt_text.h"

namespace velkaro {

namespace {

// A legacy name shows as its code page reads it, marked (core/shown_name.h).
QString ShownName(std::string_view text) { return ToQString(ShownNameCell(text)); }

// The text of a name cell's tooltip: why the row would fail, and what a
// legacy name's mark means.
QString NameTip(const RenameItem& item, std::string_view name) {
  // The trouble text comes first and the legacy-name note follows on a new line. An empty tip
  // makes data return no tooltip.
  std::string tip = item.trouble != NameTrouble::None ? NameTroubleText(item.trouble, item.systemError) : "";
  if (const std::string legacy = LegacyNameTip(name); !legacy.empty()) tip += (tip.empty() ? "" : "\n") + legacy;
  return ToQString(tip);
}

}  // namespace

RenameListModel::RenameListModel(RenameList& list, QObject* parent)
    : QAbstractTableModel(parent), list_(list), success_(StatusIcon(true)), failure_(StatusIcon(false)) {
  list_.SetObserver(this);
}

RenameListModel::~RenameListModel() { list_.SetObserver(nullptr); }

// A table model has no children, so any valid parent has zero rows and zero columns.
int RenameListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : list_.rowCount(); }

int RenameListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 5; }

QVariant RenameListModel::data(const QModelIndex& index, int role) const {
  // Rows at or past the list's current count give an empty value.
  if (!index.isValid() || index.row() >= list_.rowCount()) return {};
  const RenameItem& item = list_.item(index.row());
  if (role == Qt::DisplayRole) {
    switch (index.column()) {
      case OldName:
        return ShownName(item.oldName());
      case NewName:
        return ShownName(list_.newNameCell(index.row()));
      case Folder:
        return ToQString(FolderCell(list_.folderOf(index.row()).text.view(), folderCut_));
      case Status:
        return ToQString(RunStatusText(item.status));
      case Mp3:
        return ToQString(Mp3StatusText(item.mp3));
    }
  } else if (role == Qt::ToolTipRole && (index.column() == OldName || index.column() == NewName)) {
    const QString tip =
        NameTip(item, index.column() == OldName ? item.oldName() : std::string_view(list_.newNameCell(index.row())));
    if (!tip.isEmpty()) return tip;
  } else if (role == Qt::ToolTipRole && index.column() == Folder) {
    return ToQString(ReadableName(list_.folderOf(index.row()).text.view()));  // the whole path
  } else if (role == Qt::ToolTipRole && index.column() == Mp3 && item.mp3 != Mp3Status::None) {
    return ToQString(Mp3StatusText(item.mp3));  // the longer outcomes do not fit the column
  } else if (role == Qt::DecorationRole && index.column() == Status && item.status != RunStatus::None) {
    // Rows that have run show a success or failure icon according to IsSuccess; rows that never
    // ran show none.
    return IsSuccess(item.status) ? success_ : failure_;
  } else if (item.trouble != NameTrouble::None) {
    // A new name that the run would fail stands out, and says why.
    if (role == Qt::BackgroundRole) return QColor(255, 205, 205);
    // The branches above take only particular roles and columns, so background and foreground
    // reach here for every column and the whole row turns red. Tooltips reach here only for the
    // status cell and for an MP3 cell with no MP3 status. In the name cells, NameTip already
    // carries the trouble text.
    if (role == Qt::ForegroundRole) return QColor(150, 0, 0);
    if (role == Qt::ToolTipRole) return ToQString(NameTroubleText(item.trouble, item.systemError));
  }
  return {};
}

QVariant RenameListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  static const char* const headers[] = {"旧文件名", "新文件名", "路径", "命名状态", "MP3标签状态"};
  // Only the five horizontal display texts come from here; vertical headers and other roles go to
  // the base class.
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 5)
    return QString::fromUtf8(headers[section]);
  return QAbstractTableModel::headerData(section, orientation, role);
}

void RenameListModel::BeginAppendRows(int first, int last) { beginInsertRows({}, first, last); }
void RenameListModel::EndAppendRows() {
  endInsertRows();
  // This runs after endInsertRows, so any dataChanged that FindSharedFolder emits names rows the
  // view already has.
  FindSharedFolder();
}
void RenameListModel::BeginResetRows() { beginResetModel(); }
void RenameListModel::EndResetRows() {
  // This runs inside the reset, so the new cut is stored before the view fetches the rows again.
  FindSharedFolder();
  endResetModel();
}

void RenameListModel::FindSharedFolder() {
  // A changed cut alters every folder cell, so the whole Folder column is announced. An unchanged
  // cut sends nothing.
  const size_t cut = SharedFolderCut(list_.folders());
  if (cut == folderCut_) return;
  folderCut_ = cut;
  // With no rows there is no index to name.
  if (list_.rowCount() > 0) emit dataChanged(index(0, Folder), index(list_.rowCount() - 1, Folder));
}

void RenameListModel::RowsChanged(int first, int last) {
  // One range for the whole change: the view repaints only what it shows.
  emit dataChanged(index(first, 0), index(last, 4));
}

}  // namespace velkaro
