#pragma once
// Typing limits counted in bytes of the program's text (GB18030), as names
// and tag fields are measured; texts the program puts into a box are not limited.
#include <QString>
#include <QValidator>

class QPlainTextEdit;

namespace velkaro {

class ByteLimitValidator : public QValidator {
 public:
  ByteLimitValidator(int maxBytes, bool digitsOnly, QObject* parent);
  State validate(QString& input, int& pos) const override;

 private:
  int maxBytes_;
  bool digitsOnly_;
};

// The leading characters of text that fit in maxBytes.
QString CutToBytes(const QString& text, int maxBytes);

// Cuts what the user typed into a multi-line box back to maxBytes; the
// program's own writes pass while *programWriting is true.
void LimitTypedBytes(QPlainTextEdit* box, int maxBytes, const bool* programWriting);

}  // namespace velkaro
