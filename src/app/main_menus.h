#pragma once
// The menu bar and the list's context menu "右键菜单" (never in the menu bar).
#include <QObject>

class QAction;
class QMenu;
class QMenuBar;

namespace velkaro {

struct MainMenus {
  // Builds both menus; their actions are owned by the menus.
  MainMenus(QMenuBar* bar, QWidget* owner);

  // "文件(&F)"
  QAction* chooseFolder;
  QAction* chooseFolderTree;  // the same with every subfolder
  QAction* addFiles;
  QAction* clearList;
  QAction* exit;
  // "命名(&R)": the toolbar's run commands, reachable from the keyboard;
  // each follows the enabled state of its toolbar button.
  QAction* preview;
  QAction* rename;
  QAction* undo;
  // "选项(&O)"
  QAction* settings;
  // "帮助(&H)"
  QAction* helpContents;
  QAction* about;

  // "右键菜单"
  QMenu* listMenu;
  QAction* listPreview;
  QAction* listAddFolder;
  QAction* listAddFiles;
  QAction* listFilter;
  QAction* listDeleteSelected;
  QAction* listClear;
  QAction* listTagInfo;
  QAction* listDeleteUntagged;
  QAction* listSelectAll;
  // Reorder the selected rows (Ctrl+Up / Ctrl+Down while the list has the focus).
  QAction* listMoveUp;
  QAction* listMoveDown;
};

}  // namespace velkaro
