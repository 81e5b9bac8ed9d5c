#pragma once
// Lets GoogleTest show the program's typed texts and names as their bytes.
#include <ostream>

#include "text/text_types.h"

namespace velkaro {

inline void PrintTo(const DiskName& v, std::ostream* os) { *os << "DiskName(\"" << v.view() << "\")"; }
inline void PrintTo(const DiskPath& v, std::ostream* os) { *os << "DiskPath(\"" << v.view() << "\")"; }
inline void PrintTo(const Gb18030& v, std::ostream* os) { *os << "Gb18030(\"" << v.view() << "\")"; }
inline void PrintTo(const Utf8& v, std::ostream* os) { *os << "Utf8(\"" << v.view() << "\")"; }

}  // namespace velkaro
