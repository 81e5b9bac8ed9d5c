/*
 * Converts between QString and the program's GB18030 text, and between QString and on-disk path
 * bytes. Paths use QFile's file-name encoding, not GB18030.
 */
#include "platform/window/qt_text.h"

#include <QFile>

#include "platform/codepage.h"
#include "text/characters.h"

namespace velkaro {

QString ToQString(std::string_view gb) {
  if (IsAscii(gb)) return QString::fromLatin1(gb.data(), static_cast<qsizetype>(gb.size()));
  if (auto utf16 = Gb18030ToUtf16(gb)) return QString::fromUtf16(utf16->data(), static_cast<qsizetype>(utf16->size()));
  // A text cut inside a character: show what converts, mark the rest.
  QString out;
  // Each byte becomes one character: ASCII stays as is and every byte from 0x80 up becomes U+FFFD,
  // so a two-byte character shows two marks.
  for (unsigned char c : gb) out.append(c < 0x80 ? QChar(c) : QChar(0xFFFD));
  return out;
}

std::string FromQString(const QString& text) {
  std::u16string_view units(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size()));
  if (auto gb = Utf16ToGb18030(units)) return *std::move(gb);
  // A failed conversion cannot be told apart from empty text.
  return std::string();
}

QString PathToQString(const DiskPath& disk) { return QFile::decodeName(QByteArray::fromStdString(disk.bytes())); }

DiskPath PathFromQString(const QString& path) { return DiskPath(QFile::encodeName(path).toStdString()); }

}  // namespace velkaro
