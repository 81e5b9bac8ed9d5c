#include "collect/name_order.h"

#include <algorithm>
#include <bit>
#include <unordered_map>

#include "collect/ascii_name_keys.h"
#include "text/characters.h"

namespace velkaro {

int CompareDiskNames(std::string_view a, std::string_view b) {
  NameCollator collator;
  int c = collator.KeyOfDiskName(a).compare(collator.KeyOfDiskName(b));
  if (c == 0) c = a.compare(b);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

namespace {

// Many names' keys in one string: no allocation per name.
struct KeyList {
  std::string bytes;
  std::vector<size_t> ends;
  std::string_view operator[](size_t i) const {
    const size_t start = i == 0 ? 0 : ends[i - 1];
    return std::string_view(bytes).substr(start, ends[i] - start);
  }
};

// Positions 0..names.size()-1 by key, then by bytes (so the order is total).
std::vector<size_t> SortedByKeys(const std::vector<std::string_view>& names, const KeyList& keys) {
  // Names of one folder often share a beginning ("IMG_"): past what every
  // key shares, the next eight bytes as one number decide most comparisons
  // without reading the keys again.
  size_t shared = names.empty() ? 0 : keys[0].size();
  for (size_t i = 1; i < names.size() && shared > 0; ++i) {
    const std::string_view k = keys[i];
    const size_t limit = std::min(shared, k.size());
    size_t same = 0;
    while (same < limit && k[same] == keys.bytes[same]) ++same;
    shared = same;
  }
  struct Place {
    uint64_t head;
    uint32_t index;
  };
  std::vector<Place> places(names.size());
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string_view k = keys[i].substr(shared);
    uint64_t head = 0;
    for (size_t b = 0; b < 8; ++b) head = head << 8 | (b < k.size() ? static_cast<unsigned char>(k[b]) : 0);
    places[i] = {head, static_cast<uint32_t>(i)};
  }
  std::sort(places.begin(), places.end(), [&](const Place& x, const Place& y) {
    if (x.head != y.head) return x.head < y.head;
    if (int c = keys[x.index].compare(keys[y.index]); c != 0) return c < 0;
    if (int c = names[x.index].compare(names[y.index]); c != 0) return c < 0;
    return x.index < y.index;
  });
  std::vector<size_t> order(names.size());
  for (size_t i = 0; i < names.size(); ++i) order[i] = places[i].index;
  return order;
}

// Keys made once per name by appendKey(name, bytes), then sorted.
template <typename AppendKey>
std::vector<size_t> SortedByKeysOf(const std::vector<std::string_view>& names, const AppendKey& appendKey) {
  KeyList keys;
  keys.ends.reserve(names.size());
  keys.bytes.reserve(names.size() * 24);
  for (std::string_view n : names) {
    appendKey(n, keys.bytes);
    keys.ends.push_back(keys.bytes.size());
  }
  return SortedByKeys(names, keys);
}

std::vector<size_t> SortedByCollatorKeys(const std::vector<std::string_view>& names) {
  NameCollator collator;
  return SortedByKeysOf(names, [&](std::string_view n, std::string& bytes) { collator.AppendKeyOfDiskName(n, bytes); });
}

std::vector<size_t> SortedByTableKeys(const std::vector<std::string_view>& names, const AsciiNameKeys& table) {
  return SortedByKeysOf(names, [&](std::string_view n, std::string& bytes) { table.Append(n, bytes); });
}

std::vector<std::string_view> Pick(const std::vector<std::string_view>& names, const std::vector<size_t>& which) {
  std::vector<std::string_view> picked;
  picked.reserve(which.size());
  for (size_t i : which) picked.push_back(names[i]);
  return picked;
}

}  // namespace

std::vector<size_t> DiskNameOrder(const std::vector<std::string_view>& names) {
  // The table comes with the program: ASCII names, however few, are keyed
  // without opening the collator.
  const AsciiNameKeys& table = AsciiNameKeys::Shared();
  if (!table.usable()) return SortedByCollatorKeys(names);
  if (std::all_of(names.begin(), names.end(), [](std::string_view n) { return IsAscii(n); }))
    return SortedByTableKeys(names, table);
  std::vector<size_t> ascii, other;
  for (size_t i = 0; i < names.size(); ++i) (IsAscii(names[i]) ? ascii : other).push_back(i);
  // A few names that are not ASCII among many that are: each is placed among
  // the others by a binary search, which asks the collator for the keys of
  // only the names it visits.
  if (ascii.empty() || other.size() * (std::bit_width(ascii.size()) + 1) > ascii.size())
    return SortedByCollatorKeys(names);
  std::vector<size_t> sortedAscii = SortedByTableKeys(Pick(names, ascii), table);
  std::vector<size_t> sortedOther = SortedByCollatorKeys(Pick(names, other));
  for (size_t& i : sortedAscii) i = ascii[i];
  for (size_t& i : sortedOther) i = other[i];

  NameCollator collator;
  std::unordered_map<size_t, std::string> visited;
  auto key = [&](size_t i) -> const std::string& {
    auto [at, added] = visited.try_emplace(i);
    if (added) at->second = collator.KeyOfDiskName(names[i]);
    return at->second;
  };
  std::vector<size_t> order;
  order.reserve(names.size());
  auto from = sortedAscii.begin();
  for (size_t b : sortedOther) {
    // Names of the two sets are never equal, so the key and then the bytes
    // decide: the order of the whole is that of every name keyed by the collator.
    auto to = std::partition_point(from, sortedAscii.end(), [&](size_t a) {
      if (int c = key(a).compare(key(b)); c != 0) return c < 0;
      return names[a] < names[b];
    });
    order.insert(order.end(), from, to);
    order.push_back(b);
    from = to;
  }
  order.insert(order.end(), from, sortedAscii.end());
  return order;
}

}  // namespace velkaro
