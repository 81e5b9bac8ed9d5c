/*
 * Keeps text boxes within a byte budget, measured on the string that FromQString gives. Line edits
 * get a validator; plain text boxes, which take no validator, get a textChanged hook.
 */
#include "tags/window/byte_limit.h"

#include <QPlainTextEdit>
#include <QTextCursor>

#include "platform/window/qt_text.h"
#include "tags/tag_update.h"

namespace velkaro {

ByteLimitValidator::ByteLimitValidator(int maxBytes, bool digitsOnly, QObject* parent)
    : QValidator(parent), maxBytes_(maxBytes), digitsOnly_(digitsOnly) {}

QValidator::State ByteLimitValidator::validate(QString& input, int&) const {
  // Any non-digit rejects the whole input; an empty text passes.
  if (digitsOnly_)
    for (QChar c : input)
      if (c < '0' || c > '9') return Invalid;
  return FromQString(input).size() <= static_cast<size_t>(maxBytes_) ? Acceptable : Invalid;
}

void LimitTypedBytes(QPlainTextEdit* box, int maxBytes, const bool* programWriting) {
  QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, maxBytes, programWriting] {
    // The owner sets this flag while it fills the box itself, so loaded text is not cut.
    if (*programWriting) return;
    std::string text = FromQString(box->toPlainText());
    if (text.size() <= static_cast<size_t>(maxBytes)) return;
    // Setting the cut text raises textChanged again; it is short enough then.
    box->setPlainText(ToQString(CutAtCharacter(text, static_cast<size_t>(maxBytes))));
    // The cursor goes to the end, where the cut was made.
    box->moveCursor(QTextCursor::End);
  });
}

}  // namespace velkaro
