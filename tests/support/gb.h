#pragma once
// Test texts are written in UTF-8 and compared in the program's GB18030.
#include <string>
#include <vector>

#include "platform/codepage.h"

namespace velkaro::test {

inline std::vector<std::string> GbAll(std::initializer_list<const char*> utf8) {
  std::vector<std::string> out;
  for (const char* s : utf8) out.push_back(Gb(s));
  return out;
}

}  // namespace velkaro::test
