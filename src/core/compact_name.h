#pragma once
// A file name's bytes in 16 bytes where std::string takes 32: names of up to
// 15 bytes (most) sit inline, longer ones in one allocation. A list of a
// million files holds a million of them.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

namespace velkaro {

class CompactName {
 public:
  CompactName() { SetInline({}); }
  CompactName(std::string_view s) { Set(s); }  // NOLINT: stands in for a string
  CompactName(const CompactName& o) { Set(o.view()); }
  CompactName(CompactName&& o) noexcept {
    std::memcpy(bytes_, o.bytes_, sizeof bytes_);
    o.SetInline({});
  }
  CompactName& operator=(const CompactName& o) {
    if (this != &o) Assign(o.view());
    return *this;
  }
  CompactName& operator=(CompactName&& o) noexcept {
    if (this != &o) {
      Free();
      std::memcpy(bytes_, o.bytes_, sizeof bytes_);
      o.SetInline({});
    }
    return *this;
  }
  CompactName& operator=(std::string_view s) {
    Assign(s);
    return *this;
  }
  ~CompactName() { Free(); }

  std::string_view view() const {
    if (OnHeap()) return {HeapPointer(), HeapSize()};
    return {bytes_, kInline - static_cast<size_t>(bytes_[kInline])};
  }
  operator std::string_view() const { return view(); }  // NOLINT: reads as the string it holds
  const char* data() const { return view().data(); }
  size_t size() const { return view().size(); }
  bool empty() const { return size() == 0; }
  std::string str() const { return std::string(view()); }

  friend bool operator==(const CompactName& a, std::string_view b) { return a.view() == b; }

 private:
  static constexpr size_t kInline = 15;    // the last byte tells the rest
  static constexpr char kHeapMark = 0x7F;  // larger than any inline count

  bool OnHeap() const { return bytes_[kInline] == kHeapMark; }
  const char* HeapPointer() const {
    const char* p;
    std::memcpy(&p, bytes_, sizeof p);
    return p;
  }
  uint32_t HeapSize() const {
    uint32_t n;
    std::memcpy(&n, bytes_ + sizeof(char*), sizeof n);
    return n;
  }
  void SetInline(std::string_view s) {
    if (!s.empty()) std::memcpy(bytes_, s.data(), s.size());  // an empty view may hold no pointer
    std::memset(bytes_ + s.size(), 0, kInline - s.size());
    bytes_[kInline] = static_cast<char>(kInline - s.size());
  }
  void Set(std::string_view s) {
    if (s.size() <= kInline) return SetInline(s);
    char* p = new char[s.size()];
    std::memcpy(p, s.data(), s.size());
    const uint32_t n = static_cast<uint32_t>(s.size());
    std::memcpy(bytes_, &p, sizeof p);
    std::memcpy(bytes_ + sizeof p, &n, sizeof n);
    bytes_[kInline] = kHeapMark;
  }
  void Assign(std::string_view s) {
    CompactName fresh(s);  // s may be a part of this name: copied before it goes
    *this = std::move(fresh);
  }
  void Free() {
    if (OnHeap()) delete[] HeapPointer();
    bytes_[kInline] = static_cast<char>(kInline);
  }

  char bytes_[16];
};

}  // namespace velkaro
