#pragma once
// The names in a folder, listed once: with tens of thousands of names to ask
// about, one listing beats a lookup per name.
#include <memory>
#include <string>
#include <string_view>

#include "platform/name_index.h"

namespace velkaro {

class FolderNames {
 public:
  FolderNames() = default;
  FolderNames(const FolderNames&) = delete;  // the set holds views into arena_
  FolderNames& operator=(const FolderNames&) = delete;

  // The names of folder (ends with "/") as they are now; an empty set for a
  // folder that cannot be read.
  static std::unique_ptr<const FolderNames> List(const std::string& folder);

  bool Has(std::string_view name) const { return names_.Has({0, name}); }
  void Prefetch(std::string_view name) const { names_.Prefetch(NameIndex::Hash({0, name})); }
  size_t size() const { return count_; }

 private:
  std::string arena_;  // the names, each followed by a NUL
  NameIndex names_;
  size_t count_ = 0;
};

}  // namespace velkaro
