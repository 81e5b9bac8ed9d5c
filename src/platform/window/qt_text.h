#pragma once
// The QString edge of the program's GB18030 texts and on-disk paths.
#include <QString>
#include <string>
#include <string_view>

#include "text/text_types.h"

namespace velkaro {

// GB18030 program text to QString; bytes that do not convert are shown as U+FFFD.
QString ToQString(std::string_view gb);
inline QString ToQString(const Gb18030& gb) { return ToQString(gb.view()); }
// QString to GB18030; characters GB18030 cannot hold do not exist (it covers Unicode).
std::string FromQString(const QString& text);

// On-disk path bytes to and from QString (the file system's own encoding).
QString PathToQString(const DiskPath& disk);
DiskPath PathFromQString(const QString& path);

}  // namespace velkaro
