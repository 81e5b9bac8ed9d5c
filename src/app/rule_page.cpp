#include "app/rule_page.h"

#include <QLabel>

namespace velkaro {

namespace {
const QColor kGrey(128, 128, 128);
}

void SetGreyed(QWidget* w, bool greyed) {
  QPalette p = w->palette();
  const QColor c = greyed ? kGrey : QColor(Qt::black);
  p.setColor(QPalette::Active, QPalette::WindowText, c);
  p.setColor(QPalette::Inactive, QPalette::WindowText, c);
  w->setPalette(p);
}

bool IsGreyed(const QWidget* w) { return w->palette().color(QPalette::Active, QPalette::WindowText) == kGrey; }

QLabel* MakeLabel(const QString& name, const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  if (!name.isEmpty()) label->setObjectName(name);
  return label;
}

}  // namespace velkaro
