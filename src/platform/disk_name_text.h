#pragma once
// The text a name on disk reads as, and the bytes on disk a text is written
// as. Names on disk are mostly UTF-8, but old ones hold the bytes of a code
// page (GBK, Big5, Latin-1, ...) or bytes of no encoding at all; every one of
// them must reach the disk again exactly as it was, whatever a rule does to
// the rest of the name.
#include <optional>
#include <string_view>

#include "platform/legacy_text.h"
#include "text/text_types.h"

namespace velkaro {

// The text for a name or folder read from disk. UTF-8 is converted to
// GB18030. A name that is not UTF-8 (a legacy name) is read byte by byte:
// ASCII stands as it is, and each other character of the code page the name
// reads best in (DecodeLegacy, Auto) stands as one private-use character
// that holds its bytes: U+F0000 + the byte, or + (lead << 8 | trail) for a
// two-byte character. The rules leave these alone (they are no letters, and
// no text the user types holds them), so a rule changes only what it means
// to, and DiskNameOfText writes the bytes back. A UTF-8 name that really
// holds such characters is read the same way, so no two names meet.
Gb18030 TextOfDiskName(const DiskName& disk);
Gb18030 TextOfDiskPath(const DiskPath& disk);

// The bytes on disk for a text: UTF-8, legacy bytes back as they were; or
// nullopt when the text is not whole GB18030 (a character cut in two).
std::optional<DiskName> DiskNameOfText(const Gb18030& text);
std::optional<DiskPath> DiskPathOfText(const Gb18030& text);
// The same for loops over many names: the GB18030 bytes of text (a row's new
// name) are written into disk, whose buffer serves again. False, and disk
// left unspecified, when the text has no bytes on disk.
bool DiskNameOfText(std::string_view text, DiskName& disk);

// Whether a text holds bytes of a legacy name (its private-use characters).
bool HoldsLegacyBytes(std::string_view text);

// How a text that holds legacy bytes is shown.
struct LegacyReading {
  Gb18030 shown;                   // each run of legacy bytes (with the ASCII between) read by DecodeLegacy
  CodePage page = CodePage::Auto;  // the code page of the first run
  bool unreadable = false;         // some bytes no code page reads: shown as \xNN marks
};

// nullopt for a text without legacy bytes, which is shown as it stands.
std::optional<LegacyReading> ReadLegacyText(std::string_view text);

}  // namespace velkaro
