#pragma once
#include <QIcon>
#include <QPixmap>

namespace velkaro {

// The program's picture, drawn from its SVG (the same file the desktop's icon
// theme gets), so the window, the About window and the menus show one picture.
QIcon AppIcon();
QPixmap AppPicture(int size);

}  // namespace velkaro
