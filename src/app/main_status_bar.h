#pragma once
// The status bar "状态条": file count, progress, automatic preview.
#include <QStatusBar>

class QLabel;

namespace velkaro {

class MainStatusBar : public QStatusBar {
  Q_OBJECT
 public:
  explicit MainStatusBar(QWidget* parent = nullptr);

  // Parts 0, 1 and 2 from the left.
  QLabel* part(int index) const { return parts_[index]; }
  QString text(int index) const;
  void setText(int index, const QString& text);
  // Widens the count part so that a count of seven digits fits at this font
  // and at the bar's own.
  void FitCountPart(const QFont& listFont);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void FitToFont();

  QLabel* parts_[3];
};

}  // namespace velkaro
