/*
 * Provides an integer edit box. IntegerValidator screens each keystroke against the typing bounds,
 * and StepEdit adds two arrow buttons drawn inside its right edge. The buttons, the Up and Down
 * keys and the wheel all go through StepBy, which clamps to a separate step range. Text margins
 * keep typed digits clear of the arrows, and PlaceArrows repositions the arrows on every resize,
 * font change or style change.
 */
#include "app/step_edit.h"

#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>
#include <QWheelEvent>
#include <algorithm>

#include "platform/window/qt_text.h"
#include "text/numbers.h"

namespace velkaro {

QValidator::State IntegerValidator::validate(QString& input, int&) const {
  if (input.isEmpty()) return Acceptable;
  int i = 0;
  if (input[0] == u'-') {
    // With bottom at 0 or above, a minus sign can never start a valid number.
    if (bottom_ >= 0) return Invalid;
    // A lone "-" may still become valid as digits are typed after it.
    if (input.size() == 1) return Intermediate;
    i = 1;
  }
  for (int k = i; k < input.size(); ++k)
    if (input[k] < u'0' || input[k] > u'9') return Invalid;
  bool ok = false;
  const qint64 value = input.toLongLong(&ok);
  // toLongLong fails on overflow, so an over-long run of digits is Invalid; with top 999, the
  // fourth digit of "1000" is refused.
  if (!ok || value < bottom_ || value > top_) return Invalid;
  return Acceptable;
}

StepEdit::StepEdit(const QString& name, const QString& text, int maxLength, qint64 bottom, qint64 top, int stepMin,
                   int stepMax, QWidget* parent)
    : QLineEdit(text, parent), stepMin_(stepMin), stepMax_(stepMax) {
  setObjectName(name);
  setMaxLength(maxLength);
  setValidator(new IntegerValidator(bottom, top, this));
  up_ = new QToolButton(this);
  down_ = new QToolButton(this);
  up_->setArrowType(Qt::UpArrow);
  down_->setArrowType(Qt::DownArrow);
  // No focus, so clicking an arrow leaves the caret in the box; auto-repeat keeps stepping while a
  // button is held.
  for (QToolButton* b : {up_, down_}) {
    b->setAutoRepeat(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setCursor(Qt::ArrowCursor);
    b->setStyleSheet("QToolButton { border: none; padding: 0px; }");
  }
  connect(up_, &QToolButton::clicked, this, [this] { StepBy(1); });
  connect(down_, &QToolButton::clicked, this, [this] { StepBy(-1); });
  setTextMargins(0, 0, ArrowWidth() + 1, 0);
}

int StepEdit::ArrowWidth() const {
  // As wide as a large font's line is tall, so the arrows grow with the text.
  return std::max(13, fontMetrics().height() * 3 / 4);
}

int StepEdit::WidthFor(int digits) const {
  QStyleOptionFrame option;
  initStyleOption(&option);
  const QMargins text = textMargins();
  // The advance of the digits, plus the arrow margin, a small pad and the contents margins;
  // sizeFromContents then adds the style's frame.
  const int inner = fontMetrics().horizontalAdvance(QString(digits, u'0')) + text.left() + text.right() + 4 +
                    contentsMargins().left() + contentsMargins().right();
  return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(inner, fontMetrics().height()), this).width();
}

void StepEdit::FitDigits(int digits) {
  digits_ = digits;
  // The Fixed policy makes layouts keep the width that sizeHint returns.
  setSizePolicy(digits > 0 ? QSizePolicy::Fixed : QSizePolicy::Expanding, sizePolicy().verticalPolicy());
  updateGeometry();
}

QSize StepEdit::sizeHint() const {
  QSize hint = QLineEdit::sizeHint();
  if (digits_ > 0) hint.setWidth(WidthFor(digits_));
  return hint;
}

QSize StepEdit::minimumSizeHint() const {
  QSize hint = QLineEdit::minimumSizeHint();
  // Never so narrow that the arrows cover the one digit shown.
  hint.setWidth(std::max(hint.width(), digits_ > 0 ? WidthFor(digits_) : WidthFor(1)));
  return hint;
}

void StepEdit::changeEvent(QEvent* event) {
  QLineEdit::changeEvent(event);
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
    setTextMargins(0, 0, ArrowWidth() + 1, 0);
    PlaceArrows();
    updateGeometry();
  }
}

void StepEdit::StepBy(int steps) {
  if (!isEnabled() || isReadOnly()) return;
  // The box's number as the rules read it, moved into the range first, as an
  // up-down control does with a number it did not set itself.
  const qint64 value = std::clamp<qint64>(TextToInteger(FromQString(text())), stepMin_, stepMax_);
  // For example, with step range 1 to 99 and text "250": the value clamps to 99, plus one gives
  // 100, which clamps back to 99.
  const qint64 next = std::clamp<qint64>(value + steps, stepMin_, stepMax_);
  const QString shown = QString::number(next);
  if (shown != text()) setText(shown);
}

void StepEdit::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Up) return StepBy(1);
  if (event->key() == Qt::Key_Down) return StepBy(-1);
  QLineEdit::keyPressEvent(event);
}

void StepEdit::wheelEvent(QWheelEvent* event) {
  const int delta = event->angleDelta().y();
  // Only a focused box takes the wheel, so scrolling a page past an unfocused box hands the event
  // on through QLineEdit.
  if (delta != 0 && hasFocus()) {
    StepBy(delta > 0 ? 1 : -1);
    event->accept();
    return;
  }
  QLineEdit::wheelEvent(event);
}

void StepEdit::resizeEvent(QResizeEvent* event) {
  QLineEdit::resizeEvent(event);
  PlaceArrows();
}

void StepEdit::PlaceArrows() {
  // At height 24, h is 12: the up arrow spans y 1 to 11 and the down arrow y 12 to 22, each one
  // pixel in from the edges.
  const int w = ArrowWidth(), h = height() / 2;
  up_->setGeometry(width() - w - 1, 1, w, h - 1);
  down_->setGeometry(width() - w - 1, h, w, height() - h - 1);
}

QLineEdit* MakeRuleBox(const QString& name, const QString& text, QWidget* parent, int maxLength) {
  auto* box = new QLineEdit(text, parent);
  box->setObjectName(name);
  // A limit of 0 or less leaves QLineEdit's own maximum length in place.
  if (maxLength > 0) box->setMaxLength(maxLength);
  return box;
}

}  // namespace velkaro
