#pragma once
// The toolbar images, from the desktop's icon theme or drawn with QPainter
// where it has none, and the two status icons of the list, always drawn.
#include <QIcon>

namespace velkaro {

enum class ToolbarImage { ChooseFolder, AddFiles, Undo, Preview, Rename, Help };

QIcon ToolbarIcon(ToolbarImage image);
// A green tick for success, a red cross for failure.
QIcon StatusIcon(bool success);

}  // namespace velkaro
