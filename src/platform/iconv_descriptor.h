#pragma once
// One iconv conversion descriptor, opened for a pair of encodings the
// program cannot work without: a system that lacks them stops it at once.
#include <iconv.h>

#include <cstdio>
#include <cstdlib>

namespace velkaro {

class IconvDescriptor {
 public:
  IconvDescriptor(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) {
      std::fprintf(stderr, "velkaro: iconv cannot convert %s to %s\n", from, to);
      std::abort();
    }
  }
  ~IconvDescriptor() { iconv_close(cd_); }
  IconvDescriptor(const IconvDescriptor&) = delete;
  IconvDescriptor& operator=(const IconvDescriptor&) = delete;

  // Back to the initial state, as before a new text.
  iconv_t Reset() {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    return cd_;
  }

 private:
  iconv_t cd_;
};

}  // namespace velkaro
