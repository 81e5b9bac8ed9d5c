#pragma once
// The program's own pictures, drawn with QPainter: the toolbar images and
// the two status icons of the list.
#include <QIcon>

namespace velkaro {

enum class ToolbarImage { ChooseFolder, AddFiles, Undo, Preview, Rename, Help };

QIcon ToolbarIcon(ToolbarImage image);
// A green tick for success, a red cross for failure.
QIcon StatusIcon(bool success);

}  // namespace velkaro
