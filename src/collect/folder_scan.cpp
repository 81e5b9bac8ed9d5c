#include "collect/folder_scan.h"

#include <algorithm>

#include "platform/file_system.h"

namespace velkaro {
namespace {

bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
unsigned char Fold(unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c; }

}  // namespace

int NaturalCompare(std::string_view a, std::string_view b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    const auto ca = static_cast<unsigned char>(a[i]);
    const auto cb = static_cast<unsigned char>(b[j]);
    if (IsDigit(ca) && IsDigit(cb)) {
      // Compare the two numbers by value without converting them, so runs of
      // any length work: skip leading zeros, then the longer run is larger.
      size_t za = i, zb = j;
      while (za < a.size() && a[za] == '0') ++za;
      while (zb < b.size() && b[zb] == '0') ++zb;
      size_t ea = za, eb = zb;
      while (ea < a.size() && IsDigit(a[ea])) ++ea;
      while (eb < b.size() && IsDigit(b[eb])) ++eb;
      if (ea - za != eb - zb) return ea - za < eb - zb ? -1 : 1;
      if (int c = a.substr(za, ea - za).compare(b.substr(zb, eb - zb)); c != 0) return c < 0 ? -1 : 1;
      i = ea;
      j = eb;
      continue;
    }
    const unsigned char fa = Fold(ca), fb = Fold(cb);
    if (fa != fb) return fa < fb ? -1 : 1;
    ++i;
    ++j;
  }
  if (i < a.size() || j < b.size()) return i < a.size() ? 1 : -1;
  // Equal by the rules above ("a01" and "A1"): fall back to the bytes, so the
  // order is total and does not depend on the order of enumeration.
  int c = a.compare(b);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

std::string FolderWithSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder.push_back('/');
  return folder;
}

std::vector<FileOnDisk> ScanFolder(const std::string& folder) {
  std::vector<FileOnDisk> files;
  const std::string withSlash = FolderWithSlash(folder);
  auto entries = ListFolder(withSlash);
  if (!entries) return files;
  std::erase_if(*entries, [](const DirEntry& e) { return e.isFolder; });
  std::sort(entries->begin(), entries->end(),
            [](const DirEntry& x, const DirEntry& y) { return NaturalLess(x.name, y.name); });
  files.reserve(entries->size());
  for (DirEntry& e : *entries) files.push_back({withSlash, std::move(e.name)});
  return files;
}

}  // namespace velkaro
