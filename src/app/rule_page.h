#pragma once
// One page of the rule tabs: its controls, and the options of its rule as
// they stand at the moment of the call.
#include <QWidget>
#include <initializer_list>
#include <optional>

#include "core/rule_choice.h"

class QLabel;
class QLayout;

namespace velkaro {

class RulePage : public QWidget {
  Q_OBJECT
 public:
  using QWidget::QWidget;
  // The page's rule with the options its controls hold now; nullopt while
  // the page has no rule to offer.
  virtual std::optional<RuleChoice> Rule() const = 0;
  // Why a run with this page's rule must not start ("" when it may), shown to the user.
  virtual std::string Problem() const { return {}; }

 signals:
  // A control change that should run the preview (ordinary mode).
  void changed();
};

// Grey (0x808080) caption and label text, the greying of the rule pages, or
// the palette's own text colour again.
void SetGreyed(QWidget* captionOrLabel, bool greyed);
bool IsGreyed(const QWidget* captionOrLabel);

// A label with an objectName (empty name: none) and text; a buddy box is
// named by it to screen readers.
QLabel* MakeLabel(const QString& name, const QString& text, QWidget* parent, QWidget* buddy = nullptr);

// Fills page with its options box, group: the rows given, then a note that
// wraps, named noteName; returns the note.
QLabel* FillRulePage(QWidget* page, QWidget* group, std::initializer_list<QLayout*> rows, const QString& noteName,
                     const QString& noteText);

}  // namespace velkaro
