#pragma once
// A file of the list by folder and name on disk, as a hash key; the names
// are views into strings that outlive the map.
#include <cstdint>
#include <functional>
#include <string_view>
#include <unordered_map>

namespace velkaro {

struct NameKey {
  uint32_t folder;
  std::string_view name;
  bool operator==(const NameKey&) const = default;
};

struct NameKeyHash {
  size_t operator()(const NameKey& k) const {
    return std::hash<std::string_view>{}(k.name) ^ (k.folder * 0x9E3779B97F4A7C15ull);
  }
};

// Key -> row.
using NameMap = std::unordered_map<NameKey, int, NameKeyHash>;

}  // namespace velkaro
