#pragma once
// The list's font from the settings. The default "宋体" (and a font chosen
// on another machine) is often not installed here: then the list takes the
// desktop's font, which reads Chinese as the rest of the window does,
// rather than whatever a font matcher puts in for a missing family.
#include <QFont>
#include <string>

namespace velkaro {

// name: GB18030; size in points, 0 or less for the desktop's size.
QFont ListFont(const std::string& name, int size);

}  // namespace velkaro
