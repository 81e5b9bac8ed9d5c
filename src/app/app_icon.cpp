/*
 * Renders the embedded SVG into square transparent pixmaps and gathers several sizes of them into
 * one icon.
 */
#include "app/app_icon.h"

#include <QByteArray>
#include <QPainter>
#include <QSvgRenderer>

#include "app/app_icon_svg.h"

namespace velkaro {

QPixmap AppPicture(int size) {
  QPixmap picture(size, size);
  picture.fill(Qt::transparent);
  // Subtracting one drops the string's terminating zero from the SVG bytes.
  QSvgRenderer renderer(QByteArray::fromRawData(kAppIconSvg, sizeof kAppIconSvg - 1));
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  renderer.render(&painter);
  return picture;
}

QIcon AppIcon() {
  QIcon icon;
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) icon.addPixmap(AppPicture(size));
  return icon;
}

}  // namespace velkaro
