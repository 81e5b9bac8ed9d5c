/*
 * Byte limits on typed text, counted as the GB18030 bytes FromQString gives. There is a validator
 * for single-line fields, a cut to the longest prefix that fits, and a textChanged hook that
 * applies that cut to multi-line boxes.
 */
#include "platform/window/byte_limit.h"

#include <QPlainTextEdit>
#include <QTextCursor>

#include "platform/window/qt_text.h"

namespace velkaro {

ByteLimitValidator::ByteLimitValidator(int maxBytes, bool digitsOnly, QObject* parent)
    : QValidator(parent), maxBytes_(maxBytes), digitsOnly_(digitsOnly) {}

QValidator::State ByteLimitValidator::validate(QString& input, int&) const {
  if (digitsOnly_)
    for (QChar c : input)
      if (c < '0' || c > '9') return Invalid;
  return FromQString(input).size() <= static_cast<size_t>(maxBytes_) ? Acceptable : Invalid;
}

QString CutToBytes(const QString& text, int maxBytes) {
  size_t bytes = 0;
  qsizetype end = 0;
  while (end < text.size()) {
    // A surrogate pair is one character.
    qsizetype len = text[end].isHighSurrogate() && end + 1 < text.size() ? 2 : 1;
    // Each character is measured alone. With maxBytes 3, "ab中" counts 1, 2, then 4 at 中, so the
    // cut keeps "ab".
    bytes += FromQString(text.mid(end, len)).size();
    if (bytes > static_cast<size_t>(maxBytes)) break;
    end += len;
  }
  return text.left(end);
}

void LimitTypedBytes(QPlainTextEdit* box, int maxBytes, const bool* programWriting) {
  // The box is the connection's context, so the hook ends with the box; *programWriting must
  // outlive it.
  QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, maxBytes, programWriting] {
    if (*programWriting) return;
    const QString text = box->toPlainText();
    if (FromQString(text).size() <= static_cast<size_t>(maxBytes)) return;
    // Setting the cut text raises textChanged again; it is short enough then.
    box->setPlainText(CutToBytes(text, maxBytes));
    box->moveCursor(QTextCursor::End);
  });
}

}  // namespace velkaro
