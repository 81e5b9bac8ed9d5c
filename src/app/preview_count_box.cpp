/*
 * A spin box for the preview count that takes at most three typed digits, steps by arrow between 1
 * and 200, and still shows any int set from code. validate gates typing, and valueFromText and
 * textFromValue convert plain digits. stepBy and stepEnabled keep the arrows inside the step
 * range.
 */
#include "app/preview_count_box.h"

#include <algorithm>
#include <climits>

#include "platform/window/qt_text.h"
#include "text/numbers.h"

namespace velkaro {

PreviewCountBox::PreviewCountBox(QWidget* parent) : QSpinBox(parent) {
  // The full range, so that any stored count can be shown; typing and the
  // arrows keep to their own limits below.
  setRange(INT_MIN, INT_MAX);
  // When the typed text is not acceptable as the box loses focus, the box goes back to the last
  // good value.
  setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
}

// No sign is accepted, so '-' is refused as it is typed. An empty text passes the loop and is
// Acceptable.
QValidator::State PreviewCountBox::validate(QString& text, int&) const {
  if (text.size() > kMaxDigits) return QValidator::Invalid;
  for (QChar c : text) {
    if (c < u'0' || c > u'9') return QValidator::Invalid;
  }
  return QValidator::Acceptable;
}

void PreviewCountBox::fixup(QString&) const {}

int PreviewCountBox::valueFromText(const QString& text) const { return TextToInteger(FromQString(text)); }

QString PreviewCountBox::textFromValue(int value) const { return QString::number(value); }

void PreviewCountBox::stepBy(int steps) {
  // The sum is widened to long long so that INT_MAX plus a step cannot overflow. A stored 5000
  // steps down to 200 and a stored -5 steps up to 1.
  long long next = static_cast<long long>(value()) + steps;
  setValue(static_cast<int>(std::clamp<long long>(next, kStepMin, kStepMax)));
  selectAll();
}

QAbstractSpinBox::StepEnabled PreviewCountBox::stepEnabled() const {
  if (isReadOnly()) return StepNone;
  StepEnabled enabled = StepNone;
  if (value() < kStepMax) enabled |= StepUpEnabled;
  if (value() > kStepMin) enabled |= StepDownEnabled;
  return enabled;
}

}  // namespace velkaro
