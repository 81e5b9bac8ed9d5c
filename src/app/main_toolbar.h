#pragma once
// The toolbar "工具条": eight entries by index, images only, the texts as tooltips.
#include <QToolBar>

namespace velkaro {

class MainToolbar : public QToolBar {
  Q_OBJECT
 public:
  enum Index { ChooseFolder = 0, AddFiles = 1, Undo = 3, Preview = 4, Rename = 5, Help = 7, kEntries = 8 };

  explicit MainToolbar(QWidget* parent = nullptr);

  // The action of a button; nullptr for the separators (2 and 6).
  QAction* button(int index) const { return entries_[index]; }

 signals:
  // The index of the clicked button, as the toolbar's click event reports it.
  void buttonClicked(int index);

 private:
  QAction* entries_[kEntries] = {};
};

}  // namespace velkaro
