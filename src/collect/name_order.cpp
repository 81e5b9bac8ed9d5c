#include "collect/name_order.h"

#include <unicode/ucol.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <numeric>

#include "core/rename_list.h"
#include "platform/codepage.h"
#include "text/characters.h"

namespace velkaro {

struct NameCollator::Impl {
  UCollator* collator = nullptr;
  ~Impl() {
    if (collator) ucol_close(collator);
  }
};

NameCollator::NameCollator() : impl_(std::make_unique<Impl>()) {
  UErrorCode status = U_ZERO_ERROR;
  impl_->collator = ucol_open("zh", &status);
  if (U_FAILURE(status)) {
    // Without ICU's data the root collation still orders accents and digits.
    status = U_ZERO_ERROR;
    impl_->collator = ucol_open("", &status);
  }
  if (impl_->collator) {
    status = U_ZERO_ERROR;
    ucol_setAttribute(impl_->collator, UCOL_NUMERIC_COLLATION, UCOL_ON, &status);
  }
}

NameCollator::~NameCollator() = default;

std::string NameCollator::KeyOfUtf16(const char16_t* text, int length) const {
  std::string key;
  if (!impl_->collator) return key;
  const auto* u = reinterpret_cast<const UChar*>(text);
  key.resize(static_cast<size_t>(length) * 4 + 16);
  int32_t needed = ucol_getSortKey(impl_->collator, u, length, reinterpret_cast<uint8_t*>(key.data()),
                                   static_cast<int32_t>(key.size()));
  if (needed > static_cast<int32_t>(key.size())) {
    key.resize(needed);
    needed = ucol_getSortKey(impl_->collator, u, length, reinterpret_cast<uint8_t*>(key.data()), needed);
  }
  key.resize(needed > 0 ? needed - 1 : 0);  // without the closing NUL
  return key;
}

std::string NameCollator::KeyOfDiskName(std::string_view disk) const {
  char16_t buffer[512];
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strFromUTF8(reinterpret_cast<UChar*>(buffer), 512, &length, disk.data(), static_cast<int32_t>(disk.size()),
                &status);
  if (U_SUCCESS(status) && length <= 512) return KeyOfUtf16(buffer, length);
  if (status == U_BUFFER_OVERFLOW_ERROR) {
    std::u16string longer(length, u'\0');
    status = U_ZERO_ERROR;
    u_strFromUTF8(reinterpret_cast<UChar*>(longer.data()), length, &length, disk.data(),
                  static_cast<int32_t>(disk.size()), &status);
    if (U_SUCCESS(status)) return KeyOfUtf16(longer.data(), length);
  }
  return KeyOfText(TextOfDiskName(disk));
}

std::string NameCollator::KeyOfText(std::string_view gb18030) const {
  if (IsAscii(gb18030)) {
    std::u16string wide(gb18030.begin(), gb18030.end());
    return KeyOfUtf16(wide.data(), static_cast<int>(wide.size()));
  }
  std::optional<std::u16string> wide = Gb18030ToUtf16(gb18030);
  if (!wide) {
    // Stray bytes: order by what can be read, the bytes break the tie.
    std::u16string readable;
    for (unsigned char c : gb18030) readable.push_back(c < 0x80 ? c : u'\uFFFD');
    return KeyOfUtf16(readable.data(), static_cast<int>(readable.size()));
  }
  return KeyOfUtf16(wide->data(), static_cast<int>(wide->size()));
}

std::vector<size_t> OrderByKeys(const std::vector<std::string>& keys, const std::vector<std::string_view>& names) {
  std::vector<size_t> order(keys.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](size_t x, size_t y) {
    if (int c = keys[x].compare(keys[y]); c != 0) return c < 0;
    return names[x] < names[y];
  });
  return order;
}

int CompareDiskNames(std::string_view a, std::string_view b) {
  NameCollator collator;
  int c = collator.KeyOfDiskName(a).compare(collator.KeyOfDiskName(b));
  if (c == 0) c = a.compare(b);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

std::vector<size_t> DiskNameOrder(const std::vector<std::string_view>& names) {
  NameCollator collator;
  std::vector<std::string> keys;
  keys.reserve(names.size());
  for (std::string_view n : names) keys.push_back(collator.KeyOfDiskName(n));
  return OrderByKeys(keys, names);
}

}  // namespace velkaro
