#pragma once
// Which row holds a name in a folder. The rename planner fills one over every
// row at every keystroke of the preview, so the table is one flat array with
// no allocation per name. Names are views into strings that outlive the index.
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
  // Where an index over rows finds the key of a row: it keeps no view of
  // each name, only its row (8 bytes a name in all, not 28), and reads the
  // key there on a hash match. The keys of the rows added must stay put.
  using KeyOfRow = NameKey (*)(const void* rows, int row);

  NameIndex() = default;
  explicit NameIndex(size_t expected) { Reserve(expected); }
  NameIndex(size_t expected, KeyOfRow keyOf, const void* rows) : keyOf_(keyOf), rows_(rows) { Reserve(expected); }

  // Room for this many names without growing.
  void Reserve(size_t expected);

  // Adds key -> row unless the key is held already; returns the row that
  // holds it now (row itself when added).
  int Add(NameKey key, int row) { return Add(key, Hash(key), row); }

  // The row holding key, or -1.
  int Find(NameKey key) const { return Find(key, Hash(key)); }
  bool Has(NameKey key) const { return Find(key) >= 0; }

  // For loops over many keys, whose table lookups are mostly cache misses:
  // hash the keys first, then ask the memory for the slot of a key some
  // steps ahead of the one being looked up.
  static uint32_t Hash(NameKey key);
  int Add(NameKey key, uint32_t hash, int row);
  int Find(NameKey key, uint32_t hash) const;
  void Prefetch(uint32_t hash) const {
    if (!slots_.empty()) __builtin_prefetch(&slots_[Home(hash)]);
  }

 private:
  // Slots hold only the hash and where the key is, so the table a lookup
  // walks is small; the keys, one per name added, are read on a hash match.
  struct Slot {
    uint32_t hash = 0;
    int32_t entry = -1;  // into entries_, or the row itself with keyOf_; -1: empty
  };
  struct Entry {
    const char* data;
    uint32_t size;
    uint32_t folder;
  };

  size_t SlotOf(NameKey key, uint32_t hash) const;
  // The slot where a hash's probe starts: the hash scaled to the table's
  // size, which need not be a power of two.
  size_t Home(uint32_t hash) const { return static_cast<size_t>((uint64_t{hash} * slots_.size()) >> 32); }
  size_t Next(size_t slot) const { return slot + 1 == slots_.size() ? 0 : slot + 1; }

  std::vector<Slot> slots_;
  std::vector<Entry> entries_;      // without keyOf_
  std::vector<int32_t> entryRows_;  // the row of each entry, without keyOf_
  KeyOfRow keyOf_ = nullptr;
  const void* rows_ = nullptr;
  size_t count_ = 0;  // names added
};

}  // namespace velkaro
