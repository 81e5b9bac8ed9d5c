#pragma once
#include <QSpinBox>

namespace velkaro {

// The preview count box: the user types at most three digits, the arrows step
// from 1 to 200, and a value set by the program (say -5 or 5000 from a
// hand-edited config.ini) is shown as it is. An empty box reads as 0.
class PreviewCountBox : public QSpinBox {
 public:
  explicit PreviewCountBox(QWidget* parent = nullptr);

  static constexpr int kMaxDigits = 3;
  static constexpr int kStepMin = 1;
  static constexpr int kStepMax = 200;

  QValidator::State validate(QString& text, int& pos) const override;
  void fixup(QString& text) const override;
  void stepBy(int steps) override;

 protected:
  int valueFromText(const QString& text) const override;
  QString textFromValue(int value) const override;
  StepEnabled stepEnabled() const override;
};

}  // namespace velkaro
