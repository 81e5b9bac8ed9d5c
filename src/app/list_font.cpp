/*
 * Starts from the application font and overrides only an installed, non-empty family and a
 * positive size. For example, "宋体" at size 0 on a machine without that font gives the application
 * font unchanged.
 */
#include "app/list_font.h"

#include <QApplication>
#include <QFontDatabase>

#include "platform/window/qt_text.h"

namespace velkaro {

QFont ListFont(const std::string& name, int size) {
  const QString family = ToQString(name);
  QFont font = QApplication::font();
  if (!family.isEmpty() && QFontDatabase::hasFamily(family)) font.setFamily(family);
  if (size > 0) font.setPointSize(size);
  return font;
}

}  // namespace velkaro
