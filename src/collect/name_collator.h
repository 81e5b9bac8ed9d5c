#pragma once
// ICU's Chinese collation (pinyin for Han, accented letters beside their base
// letter) with runs of digits compared by value: the keys a Chinese desktop's
// file manager orders names by.
#include <memory>
#include <string>
#include <string_view>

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

  // How many collators this process has opened: each brings megabytes of
  // ICU's code and data into memory, which lists of ASCII names do without.
  static int OpenedCount();

 private:
  void AppendKeyOfUtf16(const char16_t* text, int length, std::string& keys) const;
  void AppendKeyOfText(std::string_view gb18030, std::string& keys) const;
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace velkaro
