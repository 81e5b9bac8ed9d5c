#pragma once
// Helpers for tests of text and names in old code pages.
#include <gtest/gtest.h>
#include <iconv.h>

#include <map>
#include <string>

#include "platform/file_system.h"
#include "support/temp_folder.h"

namespace velkaro::test {

// The bytes a UTF-8 text has in a code page iconv knows; a failure of the
// test when iconv has no such code page or the text has no form in it.
inline std::string Encode(const std::string& utf8, const char* page) {
  iconv_t cd = iconv_open(page, "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    ADD_FAILURE() << "no converter for " << page;
    return {};
  }
  std::string out(utf8.size() * 4 + 8, '\0');
  char* in = const_cast<char*>(utf8.data());
  size_t inLeft = utf8.size();
  char* outPtr = out.data();
  size_t outLeft = out.size();
  if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1))
    ADD_FAILURE() << utf8 << " has no form in " << page;
  iconv_close(cd);
  out.resize(out.size() - outLeft);
  return out;
}

// Name on disk -> content of every file in dir but the journal files.
inline std::map<std::string, std::string> FilesBesideJournal(const TempFolder& dir) {
  std::map<std::string, std::string> files;
  const auto entries = ListFolder(dir.path());
  for (const DirEntry& e : *entries)
    if (e.name.rfind("journal", 0) != 0) files[e.name] = dir.Read(e.name);
  return files;
}

}  // namespace velkaro::test
