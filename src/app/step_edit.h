#pragma once
// An edit box that takes only an integer within bounds, with an up-down
// control beside it (buttons, arrow keys and the wheel) stepping within
// its own range.
#include <QLineEdit>
#include <QValidator>

class QToolButton;

namespace velkaro {

// Accepts "" and, while typing, a lone "-"; otherwise an integer in
// [bottom, top]. Only ASCII digits (and "-" when bottom < 0).
class IntegerValidator : public QValidator {
 public:
  IntegerValidator(qint64 bottom, qint64 top, QObject* parent) : QValidator(parent), bottom_(bottom), top_(top) {}
  State validate(QString& input, int& pos) const override;

 private:
  qint64 bottom_, top_;
};

class StepEdit : public QLineEdit {
  Q_OBJECT
 public:
  // Typing accepts integers in [bottom, top] of at most maxLength characters;
  // the up-down control steps within [stepMin, stepMax].
  StepEdit(const QString& name, const QString& text, int maxLength, qint64 bottom, qint64 top, int stepMin, int stepMax,
           QWidget* parent = nullptr);

  void StepBy(int steps);
  int stepMin() const { return stepMin_; }
  int stepMax() const { return stepMax_; }

  // Keeps the box as wide as this many digits and its arrows need at its
  // font, whatever the font; 0 leaves its width to the layout.
  void FitDigits(int digits);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  int ArrowWidth() const;
  int WidthFor(int digits) const;
  void PlaceArrows();

  int stepMin_, stepMax_;
  int digits_ = 0;
  QToolButton* up_;
  QToolButton* down_;
};

// A plain rule box: objectName, start text and (when > 0) a typing limit.
QLineEdit* MakeRuleBox(const QString& name, const QString& text, QWidget* parent, int maxLength = 0);

}  // namespace velkaro
