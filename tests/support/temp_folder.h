/*
 * Makes a unique folder under the system temp directory with mkdtemp and removes it, with all its
 * contents, when the object is destroyed. Its path keeps a trailing slash, so Write, Read, Exists
 * and the / operator append plain names directly. Copying is deleted, so only one object ever
 * removes the folder.
 */
#pragma once
// A fresh folder for one test, removed with everything in it afterwards.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "text/text_types.h"

namespace velkaro::test {

class TempFolder {
 public:
  TempFolder() {
    // mkdtemp rewrites the XXXXXX in place, so the pattern must be a writable copy.
    std::string pattern = (std::filesystem::temp_directory_path() / "velkaro-test-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
    path_ += "/";
  }
  ~TempFolder() {
    std::error_code ec;
    // Owner permissions are restored first so remove_all can enter a folder a test made
    // unreadable, and errors go into ec so the destructor never throws.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // Ends with "/".
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + name; }
  // The same as the program takes it.
  DiskPath disk(const std::string& name = "") const { return DiskPath(path_ + name); }

  std::string Write(const std::string& name, const std::string& content) const {
    // The temporary stream closes at the end of this statement, so the content is on disk before
    // the path is returned.
    std::ofstream(path_ + name, std::ios::binary) << content;
    return path_ + name;
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(path_ + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  bool Exists(const std::string& name) const { return std::filesystem::exists(path_ + name); }
  // Every name in the folder now.
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(path_)) names.insert(e.path().filename().string());
    return names;
  }

 private:
  std::string path_;
};

}  // namespace velkaro::test
