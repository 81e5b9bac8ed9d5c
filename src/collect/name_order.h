#pragma once
// The order a Chinese desktop's file manager lists names in: ICU's Chinese
// collation (pinyin for Han, accented letters beside their base letter) with
// runs of digits compared by value, ties broken by the bytes so that the
// order is total and never depends on the order names came in.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace velkaro {

class NameCollator {
 public:
  NameCollator();
  ~NameCollator();
  NameCollator(const NameCollator&) = delete;
  NameCollator& operator=(const NameCollator&) = delete;

  // The collation key of a name as the disk holds it: UTF-8, or, for names
  // that are not UTF-8 (old GBK names), their GB18030 reading. Keys compare
  // with memcmp (std::string's operator<).
  std::string KeyOfDiskName(std::string_view disk) const;
  // The same, appended to keys: many names' keys in one string.
  void AppendKeyOfDiskName(std::string_view disk, std::string& keys) const;
  // The same for a program text (GB18030).
  std::string KeyOfText(std::string_view gb18030) const;

 private:
  void AppendKeyOfUtf16(const char16_t* text, int length, std::string& keys) const;
  void AppendKeyOfText(std::string_view gb18030, std::string& keys) const;
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// -1, 0 or 1: a against b in the order above (disk names).
int CompareDiskNames(std::string_view a, std::string_view b);

// The positions 0..names.size()-1 in the order of their disk names; each
// name's key is computed once.
std::vector<size_t> DiskNameOrder(const std::vector<std::string_view>& names);

}  // namespace velkaro
