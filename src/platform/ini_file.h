#pragma once
// Settings files in the classic private-profile form: "[section]" lines and
// "key=value" lines. Each call reads or writes one value; every other line of
// the file is kept as it was. Section and key names match without regard to
// ASCII case, as the original format does.
#include <string>

namespace velkaro {

// A whole settings file held in memory: read once, any number of values read
// and set, written once. Lines it does not set are kept as they were.
class IniDocument {
 public:
  // Reads path; a missing or unreadable file reads as empty.
  explicit IniDocument(std::string path);

  bool existed() const { return existed_; }
  // The value of section/key, or fallback; cut to IniFile::kMaxValue bytes.
  std::string Read(const std::string& section, const std::string& key, const std::string& fallback) const;
  // Sets section/key in memory, creating the section or the key.
  void Set(const std::string& section, const std::string& key, const std::string& value);
  // Writes the file in one step (a new file renamed over it); false when it
  // cannot be written, and then the old file is unchanged.
  bool Save() const;

 private:
  std::string path_;
  std::string text_;
  bool existed_ = false;
};

class IniFile {
 public:
  // Longest value handed out; a longer one is cut (the classic buffer is
  // 10240 bytes including its terminator).
  static constexpr size_t kMaxValue = 10239;

  explicit IniFile(std::string path) : path_(std::move(path)) {}

  const std::string& path() const { return path_; }

  // The value of section/key, or fallback when the file, section or key is missing.
  std::string Read(const std::string& section, const std::string& key, const std::string& fallback) const;

  // Sets section/key to value, creating the file, the section or the key.
  // Returns false when the file cannot be written; the old file is then unchanged.
  bool Write(const std::string& section, const std::string& key, const std::string& value) const;

 private:
  std::string path_;
};

}  // namespace velkaro
