/*
 * Paints the toolbar and status pictures with QPainter. Each painting function draws on a 24-unit
 * square, and Draw renders it into transparent pixmaps at four sizes and gathers them into one
 * QIcon, from which Qt picks the nearest size. ToolbarIcon prefers the desktop theme's named icon
 * and falls back to the painted one, while StatusIcon always paints its picture.
 */
#include "app/toolbar_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <functional>
#include <initializer_list>

namespace velkaro {
namespace {

// Every picture is drawn on a 24-unit square and rendered at the sizes asked for.
QIcon Draw(const std::function<void(QPainter&)>& paint) {
  QIcon icon;
  for (int size : {16, 24, 32, 48}) {
    QPixmap pixmap(size, size);
    // The transparent fill keeps everything outside the shapes see-through.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // At 48 pixels the scale is 2, so the unit coordinate 12 lands on pixel 24.
    p.scale(size / 24.0, size / 24.0);
    paint(p);
    // The painter is ended before the pixmap is handed to the icon.
    p.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

// Round caps and joins soften line ends and corners at the small sizes.
QPen Pen(QColor c, double width) { return QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// A closed outline through the corners in order, to be stroked and filled.
QPainterPath Outline(std::initializer_list<QPointF> corners) {
  QPainterPath path;
  path.addPolygon(QPolygonF(corners));
  path.closeSubpath();
  return path;
}

void Folder(QPainter& p) {
  // First the back panel with its tab, then a lighter front flap slanted across its lower part.
  const QPainterPath back = Outline({{2, 6}, {9, 6}, {11, 8}, {21, 8}, {21, 19}, {2, 19}});
  p.setPen(Pen(QColor(150, 105, 20), 1.2));
  p.setBrush(QColor(240, 190, 70));
  p.drawPath(back);
  const QPainterPath front = Outline({{2, 19}, {5, 11}, {23, 11}, {21, 19}});
  p.setBrush(QColor(252, 214, 110));
  p.drawPath(front);
}

void Page(QPainter& p, double x, double y) {
  // A sheet with its top right corner folded.
  const QPainterPath page = Outline({{x, y}, {x + 8, y}, {x + 12, y + 4}, {x + 12, y + 15}, {x, y + 15}});
  p.setPen(Pen(QColor(90, 100, 120), 1.1));
  p.setBrush(Qt::white);
  p.drawPath(page);
  p.setPen(Pen(QColor(160, 170, 190), 1));
  // Three text lines at y+6, y+9 and y+12, inset 2.5 units from each side of the sheet.
  for (int i = 0; i < 3; ++i) p.drawLine(QPointF(x + 2.5, y + 6 + 3 * i), QPointF(x + 9.5, y + 6 + 3 * i));
}

void AddFiles(QPainter& p) {
  Page(p, 2, 2);
  // The second page is offset down and to the right so it overlaps the first; the green plus sits
  // in the free lower right corner.
  Page(p, 7, 6);
  p.setPen(Pen(QColor(30, 140, 40), 3));
  p.drawLine(QPointF(18, 13), QPointF(18, 22));
  p.drawLine(QPointF(13.5, 17.5), QPointF(22.5, 17.5));
}

void Undo(QPainter& p) {
  QPainterPath arc;
  arc.moveTo(6, 10);
  arc.lineTo(15, 10);
  // A straight run to the right, a curve down around the right side, then a run back to the left:
  // a U-turn that ends below its start.
  arc.cubicTo(22, 10, 22, 20, 15, 20);
  arc.lineTo(9, 20);
  p.setPen(Pen(QColor(40, 80, 170), 2.6));
  p.setBrush(Qt::NoBrush);
  p.drawPath(arc);
  // The triangle's tip at (2, 10) points back past the start of the path.
  const QPainterPath head = Outline({{2, 10}, {8, 5}, {8, 15}});
  p.setPen(Pen(QColor(40, 80, 170), 1));
  p.setBrush(QColor(40, 80, 170));
  p.drawPath(head);
}

void Preview(QPainter& p) {
  // An eye over a line of text: looking at the names before they are made.
  QPainterPath eye;
  eye.moveTo(2, 12);
  eye.quadTo(12, 2, 22, 12);
  // Two quadratic curves pulled toward (12, 2) and (12, 22) make the almond outline of the eye.
  eye.quadTo(12, 22, 2, 12);
  p.setPen(Pen(QColor(30, 90, 60), 1.4));
  p.setBrush(QColor(225, 245, 230));
  p.drawPath(eye);
  p.setBrush(QColor(40, 130, 80));
  p.drawEllipse(QPointF(12, 12), 4, 4);
  p.setBrush(Qt::black);
  // The pupil is drawn without a pen so that an outline does not thicken its small disc.
  p.setPen(Qt::NoPen);
  p.drawEllipse(QPointF(12, 12), 1.8, 1.8);
}

void Rename(QPainter& p) {
  // A name tag turning into another: "A" then an arrow then "B".
  p.setPen(Pen(QColor(90, 90, 90), 1));
  p.setBrush(QColor(255, 250, 220));
  p.drawRoundedRect(QRectF(1, 3, 9, 9), 2, 2);
  p.setBrush(QColor(220, 240, 255));
  p.drawRoundedRect(QRectF(14, 12, 9, 9), 2, 2);
  QFont f;
  f.setPixelSize(8);
  f.setBold(true);
  p.setFont(f);
  p.setPen(QColor(150, 60, 20));
  p.drawText(QRectF(1, 3, 9, 9), Qt::AlignCenter, "A");
  p.setPen(QColor(20, 70, 150));
  p.drawText(QRectF(14, 12, 9, 9), Qt::AlignCenter, "B");
  p.setPen(Pen(QColor(200, 60, 30), 2));
  // The elbow runs down from under the A box and then right toward B; the triangle with its tip at
  // x 13 finishes the arrow.
  p.drawLine(QPointF(6, 14), QPointF(6, 17));
  p.drawLine(QPointF(6, 17), QPointF(11, 17));
  const QPainterPath head = Outline({{13, 17}, {9.5, 14}, {9.5, 20}});
  p.setBrush(QColor(200, 60, 30));
  p.setPen(Pen(QColor(200, 60, 30), 1));
  p.drawPath(head);
}

void Help(QPainter& p) {
  p.setPen(Pen(QColor(30, 80, 160), 1.2));
  p.setBrush(QColor(60, 120, 210));
  p.drawEllipse(QPointF(12, 12), 10, 10);
  QFont f;
  f.setPixelSize(15);
  f.setBold(true);
  p.setFont(f);
  p.setPen(Qt::white);
  p.drawText(QRectF(2, 2, 20, 20), Qt::AlignCenter, "?");
}

}  // namespace

// The desktop's icon theme draws the toolbar like its other programs; the
// drawn pictures stand in where the theme has no such icon (or there is none).
QIcon ToolbarIcon(ToolbarImage image) {
  switch (image) {
    case ToolbarImage::ChooseFolder:
      return QIcon::fromTheme("folder-open", Draw(Folder));
    case ToolbarImage::AddFiles:
      return QIcon::fromTheme("list-add", Draw(AddFiles));
    case ToolbarImage::Undo:
      return QIcon::fromTheme("edit-undo", Draw(Undo));
    case ToolbarImage::Preview:
      return QIcon::fromTheme("document-preview", Draw(Preview));
    case ToolbarImage::Rename:
      return QIcon::fromTheme("edit-rename", Draw(Rename));
    case ToolbarImage::Help:
      return QIcon::fromTheme("help-contents", Draw(Help));
  }
  // Reached only for a value outside the enumerators, and gives a null icon.
  return {};
}

QIcon StatusIcon(bool success) {
  // The lambda captures success, so one piece of drawing code gives both pictures.
  return Draw([success](QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(success ? QColor(40, 160, 60) : QColor(210, 50, 40));
    p.drawEllipse(QPointF(12, 12), 10, 10);
    p.setPen(Pen(Qt::white, 3));
    if (success) {
      QPainterPath tick;
      tick.moveTo(7, 12.5);
      tick.lineTo(10.5, 16);
      tick.lineTo(17, 8.5);
      p.setBrush(Qt::NoBrush);
      p.drawPath(tick);
    } else {
      p.drawLine(QPointF(8, 8), QPointF(16, 16));
      p.drawLine(QPointF(16, 8), QPointF(8, 16));
    }
  });
}

}  // namespace velkaro
