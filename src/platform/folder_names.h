#pragma once
// The names in a folder, listed once and kept while the folder stays the
// same. The preview checks every new name against the disk at each
// keystroke; with tens of thousands of rows, one listing beats a lookup per
// row, and a folder that did not change is not listed again.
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

  // The names of folder (ends with "/") as they are now: listed again when
  // the folder changed since the kept listing, or when that listing was
  // taken so soon after a change that a later one could share its time.
  // An empty set for a folder that cannot be read.
  static std::shared_ptr<const FolderNames> Of(const std::string& folder);

  bool Has(std::string_view name) const { return names_.Has({0, name}); }
  void Prefetch(std::string_view name) const { names_.Prefetch(NameIndex::Hash({0, name})); }
  size_t size() const { return count_; }

 private:
  std::string arena_;  // the names, each followed by a NUL
  NameIndex names_;
  size_t count_ = 0;
};

}  // namespace velkaro
