#include "app/rule_page.h"

#include <QLabel>

namespace velkaro {

namespace {
const QColor kGrey(128, 128, 128);
}

void SetGreyed(QWidget* w, bool greyed) {
  if (!greyed) {
    // Back to the desktop's own text colour, light or dark.
    w->setPalette(QPalette());
    return;
  }
  QPalette p = w->palette();
  p.setColor(QPalette::Active, QPalette::WindowText, kGrey);
  p.setColor(QPalette::Inactive, QPalette::WindowText, kGrey);
  w->setPalette(p);
}

bool IsGreyed(const QWidget* w) { return w->palette().color(QPalette::Active, QPalette::WindowText) == kGrey; }

QLabel* MakeLabel(const QString& name, const QString& text, QWidget* parent, QWidget* buddy) {
  auto* label = new QLabel(text, parent);
  if (!name.isEmpty()) label->setObjectName(name);
  if (buddy) label->setBuddy(buddy);
  return label;
}

}  // namespace velkaro
