/*
 * Shared helpers for the rule pages. They grey a widget's text and test for that grey, make labels
 * with an optional buddy, and lay out a page as one group box holding its option rows above a
 * wrapping note.
 */
#include "app/rule_page.h"

#include <QLabel>
#include <QVBoxLayout>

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
  // Only the Active and Inactive groups turn grey, so IsGreyed reads the Active colour and the
  // Disabled colour stays as it was.
  p.setColor(QPalette::Active, QPalette::WindowText, kGrey);
  p.setColor(QPalette::Inactive, QPalette::WindowText, kGrey);
  w->setPalette(p);
}

// A widget whose palette happens to hold exactly 128,128,128 also counts as greyed.
bool IsGreyed(const QWidget* w) { return w->palette().color(QPalette::Active, QPalette::WindowText) == kGrey; }

QLabel* MakeLabel(const QString& name, const QString& text, QWidget* parent, QWidget* buddy) {
  auto* label = new QLabel(text, parent);
  if (!name.isEmpty()) label->setObjectName(name);
  if (buddy) label->setBuddy(buddy);
  return label;
}

QLabel* FillRulePage(QWidget* page, QWidget* group, std::initializer_list<QLayout*> rows, const QString& noteName,
                     const QString& noteText) {
  // The group stacks the rows and then the note in one column. The page holds only the group, and
  // the function returns the note label.
  auto* inner = new QVBoxLayout(group);
  inner->setContentsMargins(4, 0, 4, 0);
  for (QLayout* row : rows) inner->addLayout(row);
  auto* note = MakeLabel(noteName, noteText, group);
  note->setWordWrap(true);
  inner->addWidget(note);
  auto* outer = new QVBoxLayout(page);
  outer->setContentsMargins(4, 0, 4, 0);
  outer->addWidget(group);
  return note;
}

}  // namespace velkaro
