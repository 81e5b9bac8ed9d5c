/*
 * Builds a fixed, image-only toolbar from a table of entries. Each action is stored in entries_ at
 * its enum index, and each click is turned into buttonClicked(index). Undo, Preview and Rename
 * start disabled; MainWindow enables them through button().
 */
#include "app/main_toolbar.h"

#include "app/toolbar_icons.h"

namespace velkaro {

MainToolbar::MainToolbar(QWidget* parent) : QToolBar(parent) {
  setObjectName("工具条");
  setWindowTitle("工具条");
  setMovable(false);
  setFloatable(false);
  setIconSize(QSize(20, 20));
  setToolButtonStyle(Qt::ToolButtonIconOnly);
  setContextMenuPolicy(Qt::PreventContextMenu);
  struct Entry {
    int index;
    const char* tip;
    ToolbarImage image;
    bool enabled;
  };
  const Entry entries[] = {
      {ChooseFolder, "选择目录", ToolbarImage::ChooseFolder, true},
      {AddFiles, "加入多个文件", ToolbarImage::AddFiles, true},
      {Undo, "撤消", ToolbarImage::Undo, false},
      {Preview, "预览", ToolbarImage::Preview, false},
      {Rename, "开始命名", ToolbarImage::Rename, false},
      {Help, "帮助", ToolbarImage::Help, true},
  };
  for (const Entry& e : entries) {
    // A separator goes in before Undo and before Help. These are the gaps the enum skips at 2 and
    // 6, and those slots stay nullptr.
    if (e.index == Undo || e.index == Help) addSeparator();
    const QString tip = QString::fromUtf8(e.tip);
    // The text names the button to screen readers; the button shows only its image.
    QAction* action = addAction(ToolbarIcon(e.image), tip);
    action->setObjectName(tip);
    action->setToolTip(tip);
    action->setEnabled(e.enabled);
    // Each lambda captures its own entry's index by value, so a click reports its own button.
    connect(action, &QAction::triggered, this, [this, index = e.index] { emit buttonClicked(index); });
    entries_[e.index] = action;
  }
}

}  // namespace velkaro
