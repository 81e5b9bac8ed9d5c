#pragma once
// Which row holds a name in a folder. The planner and the preview's trouble
// check build several of these over every row at every keystroke, so the
// table is one flat array with no allocation per name. Names are views into
// strings that outlive the index.
#include <cstdint>
#include <string_view>
#include <vector>

namespace velkaro {

struct NameKey {
  uint32_t folder;
  std::string_view name;
};

class NameIndex {
 public:
  NameIndex() = default;
  explicit NameIndex(size_t expected) { Reserve(expected); }

  // Room for this many names without growing.
  void Reserve(size_t expected);

  // Adds key -> row unless the key is held already; returns the row that
  // holds it now (row itself when added).
  int Add(NameKey key, int row);

  // The row holding key, or -1.
  int Find(NameKey key) const;
  bool Has(NameKey key) const { return Find(key) >= 0; }

 private:
  struct Slot {
    const char* data = nullptr;
    uint32_t size = 0;
    uint32_t folder = 0;
    uint32_t hash = 0;
    int32_t row = -1;  // -1: empty
  };

  static uint32_t Hash(NameKey key);
  size_t SlotOf(NameKey key, uint32_t hash) const;

  std::vector<Slot> slots_;
  size_t used_ = 0;
};

}  // namespace velkaro
