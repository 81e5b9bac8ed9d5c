#pragma once
// The text a name on disk reads as, and the bytes on disk a text is written
// as. Names on disk are mostly UTF-8, but old ones may hold GBK bytes or
// bytes of no encoding at all; every one of them must reach the disk again
// exactly as it was.
#include <optional>
#include <string_view>

#include "text/text_types.h"

namespace velkaro {

// The text for a name or folder read from disk: its UTF-8 converted to
// GB18030; bytes that are not UTF-8 but valid GB18030 (old GBK names) as they
// stand; otherwise each byte that is not part of a UTF-8 character stands in
// the text as the private-use character kStrayByteBase + byte, which the rules
// leave alone and DiskNameOfText turns back into that byte.
Gb18030 TextOfDiskName(const DiskName& disk);
Gb18030 TextOfDiskPath(const DiskPath& disk);
constexpr char32_t kStrayByteBase = 0xF700;
inline bool IsStrayByteStandIn(char32_t c) { return c >= kStrayByteBase + 0x80 && c <= kStrayByteBase + 0xFF; }

// The bytes on disk for a text (UTF-8, stray bytes back as they were), or
// nullopt when the text is not whole GB18030 (a character cut in two).
std::optional<DiskName> DiskNameOfText(const Gb18030& text);
std::optional<DiskPath> DiskPathOfText(const Gb18030& text);
// The same for loops over many names: the GB18030 bytes of text (a row's new
// name) are written into disk, whose buffer serves again. False, and disk
// left unspecified, when the text has no bytes on disk.
bool DiskNameOfText(std::string_view text, DiskName& disk);

}  // namespace velkaro
