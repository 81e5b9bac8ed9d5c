/*
 * Creates the four menus of the menu bar, plus a separate context menu, and stores each action in
 * a MainMenus field so MainWindow can connect it. Every menu and action takes its displayed text,
 * & mnemonic included, as its objectName, so a lookup must use the full text such as "预览(&V)".
 * Only shortcuts are set here; enabling actions and connecting them happen in MainWindow.
 */
#include "app/main_menus.h"

#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace velkaro {
namespace {

// The action's text is also its objectName, so tests and later additions find it.
QAction* Item(QMenu* menu, const char* text) {
  // The action is created and owned by the menu it is added to.
  QAction* action = menu->addAction(QString::fromUtf8(text));
  action->setObjectName(QString::fromUtf8(text));
  return action;
}

QMenu* Menu(QMenuBar* bar, const char* title) {
  QMenu* menu = bar->addMenu(QString::fromUtf8(title));
  menu->setObjectName(QString::fromUtf8(title));
  return menu;
}

}  // namespace

// owner only parents the context menu. Because that menu is never added to bar, it appears only
// through popup.
MainMenus::MainMenus(QMenuBar* bar, QWidget* owner) {
  QMenu* file = Menu(bar, "文件(&F)");
  chooseFolder = Item(file, "选择目录(&D)...");
  // QKeySequence::Open follows the platform's standard key, usually Ctrl+O.
  chooseFolder->setShortcut(QKeySequence::Open);
  chooseFolderTree = Item(file, "选择目录（含子目录）(&S)...");
  addFiles = Item(file, "添加文件(&N)...");
  clearList = Item(file, "清空列表(&E)");
  file->addSeparator();
  exit = Item(file, "退出(&X)");

  QMenu* run = Menu(bar, "命名(&R)");
  preview = Item(run, "预览(&V)");
  preview->setShortcut(QKeySequence(Qt::Key_F5));
  rename = Item(run, "开始命名(&R)");
  // Qt::CTRL | Qt::Key_R combine into a single key code, which is the form QKeySequence takes.
  rename->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
  run->addSeparator();
  undo = Item(run, "撤消(&U)");
  // Ctrl+Z itself, whatever else the desktop binds to undo: a rule box
  // takes it for its typing, the list for the run.
  undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));

  QMenu* options = Menu(bar, "选项(&O)");
  settings = Item(options, "设置(&S)...");

  QMenu* help = Menu(bar, "帮助(&H)");
  helpContents = Item(help, "内容(&D)...");
  helpContents->setShortcut(QKeySequence::HelpContents);  // F1, as on every desktop
  about = Item(help, "关于(&A)...");

  // The context menu repeats texts such as "预览(&V)" and "清空列表(&E)", so an objectName is unique
  // only within its own menu, and a search has to start from the right menu.
  listMenu = new QMenu(QString::fromUtf8("右键菜单"), owner);
  listMenu->setObjectName("右键菜单");
  listPreview = Item(listMenu, "预览(&V)");
  listMenu->addSeparator();
  listAddFolder = Item(listMenu, "添加整个目录(&O)");
  listAddFiles = Item(listMenu, "加入文件(&F)");
  listMenu->addSeparator();
  listFilter = Item(listMenu, "过滤(&L)...");
  listMenu->addSeparator();
  listDeleteSelected = Item(listMenu, "删除选择的项目(&D)");
  listClear = Item(listMenu, "清空列表(&E)");
  listMenu->addSeparator();
  listTagInfo = Item(listMenu, "MP3标签信息(&I)...");
  listDeleteUntagged = Item(listMenu, "删除无MP3标签项目(M)");
  listMenu->addSeparator();
  listSelectAll = Item(listMenu, "全选");
  listMenu->addSeparator();
  listMoveUp = Item(listMenu, "上移");
  // These shortcuts fire only while the action belongs to a visible widget; MainWindow adds them
  // to the list view for that reason.
  listMoveUp->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Up));
  listMoveDown = Item(listMenu, "下移");
  listMoveDown->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Down));
}

}  // namespace velkaro
