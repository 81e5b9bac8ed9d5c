#pragma once
// Lets GoogleTest show the program's typed texts and names as their bytes.
#include <ostream>

#include "text/text_types.h"

namespace velkaro {

template <typename Tag>
void PrintTo(const EncodedBytes<Tag>& v, std::ostream* os) {
  *os << '"' << v.view() << '"';
}

}  // namespace velkaro
