#include "platform/name_index.h"

#include <bit>
#include <cstring>
#include <functional>

namespace velkaro {

void NameIndex::Reserve(size_t expected) {
  // At most two thirds full, so probe runs stay short.
  size_t capacity = std::bit_ceil(std::max<size_t>(16, expected + expected / 2));
  if (capacity <= slots_.size()) return;
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(capacity, Slot{});
  for (const Slot& s : old)
    if (s.row >= 0) slots_[SlotOf({s.folder, {s.data, s.size}}, s.hash)] = s;
}

uint32_t NameIndex::Hash(NameKey key) {
  uint64_t h = std::hash<std::string_view>{}(key.name) ^ (key.folder * 0x9E3779B97F4A7C15ull);
  return static_cast<uint32_t>(h ^ (h >> 32));
}

size_t NameIndex::SlotOf(NameKey key, uint32_t hash) const {
  const size_t mask = slots_.size() - 1;
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& s = slots_[i];
    if (s.row < 0) return i;
    if (s.hash == hash && s.folder == key.folder && s.size == key.name.size() &&
        std::memcmp(s.data, key.name.data(), s.size) == 0)
      return i;
  }
}

int NameIndex::Add(NameKey key, uint32_t hash, int row) {
  if ((used_ + 1) * 3 > slots_.size() * 2) Reserve((used_ + 1) * 2);
  Slot& s = slots_[SlotOf(key, hash)];
  if (s.row >= 0) return s.row;
  s = {key.name.data(), static_cast<uint32_t>(key.name.size()), key.folder, hash, row};
  ++used_;
  return row;
}

int NameIndex::Find(NameKey key, uint32_t hash) const {
  if (slots_.empty()) return -1;
  return slots_[SlotOf(key, hash)].row;
}

}  // namespace velkaro
