#pragma once
// The list view's model: presents the rows of the RenameList and follows
// its changes through ListObserver. It holds no copy of the data.
#include <QAbstractTableModel>
#include <QIcon>

#include "core/rename_list.h"

namespace velkaro {

class RenameListModel : public QAbstractTableModel, public ListObserver {
  Q_OBJECT
 public:
  enum Column { OldName, NewName, Folder, Status, Mp3 };

  explicit RenameListModel(RenameList& list, QObject* parent = nullptr);
  ~RenameListModel() override;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // ListObserver
  void BeginAppendRows(int first, int last) override;
  void EndAppendRows() override;
  void BeginResetRows() override;
  void EndResetRows() override;
  void RowsChanged(int first, int last) override;

  RenameList& list() { return list_; }

 private:
  void FindSharedFolder();

  RenameList& list_;
  size_t folderCut_ = 0;  // leading bytes of every folder the "路径" cells leave out
  QIcon success_, failure_;
};

}  // namespace velkaro
