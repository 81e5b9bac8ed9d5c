/*
 * Maps a folder and a name to the row holding it, in one open-addressing table with linear
 * probing. Each slot keeps a key's hash and either an index into entries_ (with entryRows_ giving
 * the row) or, with a key reader, the row itself. Add grows the table before it passes two thirds
 * full, so every probe in SlotOf finds an empty slot to stop at. Nothing is ever removed.
 */
#include "platform/name_index.h"

#include <cstring>
#include <functional>

namespace velkaro {

void NameIndex::Reserve(size_t expected) {
  // At most two thirds full, so probe runs stay short. Not rounded up to a
  // power of two: that could double a large table's size.
  size_t capacity = std::max<size_t>(16, expected + expected / 2);
  // The table never shrinks; e.g. an expected 100 asks for 150 slots.
  if (capacity <= slots_.size()) return;
  if (!keyOf_) {
    entries_.reserve(expected);
    entryRows_.reserve(expected);
  }
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(capacity, Slot{});
  for (const Slot& s : old) {
    if (s.entry < 0) continue;
    size_t i = Home(s.hash);  // the keys are distinct: the first empty slot
    while (slots_[i].entry >= 0) i = Next(i);
    slots_[i] = s;
  }
}

uint32_t NameIndex::Hash(NameKey key) {
  uint64_t h = std::hash<std::string_view>{}(key.name) ^ (key.folder * 0x9E3779B97F4A7C15ull);
  return static_cast<uint32_t>(h ^ (h >> 32));
}

size_t NameIndex::SlotOf(NameKey key, uint32_t hash) const {
  for (size_t i = Home(hash);; i = Next(i)) {
    const Slot& s = slots_[i];
    // An empty slot ends the probe: the key is absent, and Add fills this slot.
    if (s.entry < 0) return i;
    if (s.hash != hash) continue;
    if (keyOf_) {
      const NameKey k = keyOf_(rows_, s.entry);
      if (k.folder == key.folder && k.name == key.name) return i;
      continue;
    }
    const Entry& e = entries_[s.entry];
    if (e.folder == key.folder && e.size == key.name.size() && std::memcmp(e.data, key.name.data(), e.size) == 0)
      return i;
  }
}

int NameIndex::Add(NameKey key, uint32_t hash, int row) {
  // e.g. 16 slots holding 10 names: 11 * 3 = 33 > 32, so Reserve(22) makes 33 slots.
  if ((count_ + 1) * 3 > slots_.size() * 2) Reserve((count_ + 1) * 2);
  Slot& s = slots_[SlotOf(key, hash)];
  // A duplicate key keeps its first row.
  if (s.entry >= 0) return keyOf_ ? s.entry : entryRows_[s.entry];
  ++count_;
  if (keyOf_) {
    s = {hash, row};
    return row;
  }
  s = {hash, static_cast<int32_t>(entries_.size())};
  entries_.push_back({key.name.data(), static_cast<uint32_t>(key.name.size()), key.folder});
  entryRows_.push_back(row);
  return row;
}

int NameIndex::Find(NameKey key, uint32_t hash) const {
  if (slots_.empty()) return -1;
  const Slot& s = slots_[SlotOf(key, hash)];
  if (s.entry < 0) return -1;
  return keyOf_ ? s.entry : entryRows_[s.entry];
}

}  // namespace velkaro
