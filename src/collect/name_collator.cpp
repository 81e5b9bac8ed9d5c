/*
 * Builds collation sort keys for names through ICU, which is loaded at run time with dlopen on
 * first use. One shared table of five function pointers is filled once. Each NameCollator opens a
 * Chinese collator, falling back to root, with numeric ordering on. Disk names are converted from
 * UTF-8 to UTF-16 and keyed. A name that is not valid UTF-8 is decoded as legacy text and keyed as
 * GB18030, where stray bytes become a replacement character. Keys are appended to a caller's
 * string without ICU's terminator, so several can sit in one string.
 */
#include "collect/name_collator.h"

#include <dlfcn.h>
#include <unicode/ucol.h>
#include <unicode/ustring.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "platform/codepage.h"
#include "platform/legacy_text.h"
#include "text/characters.h"

namespace velkaro {

namespace {

// ICU is loaded with the first collator, not linked: most runs order ASCII
// names alone and never need it, and a linked ICU costs every run about
// 1.7 MB of memory for its symbol tables alone.
struct Icu {
  decltype(&ucol_open) open;
  decltype(&ucol_close) close;
  decltype(&ucol_setAttribute) setAttribute;
  decltype(&ucol_getSortKey) getSortKey;
  decltype(&u_strFromUTF8) fromUtf8;
};

// The functions' names carry the version of the headers ("ucol_open_72"),
// which is the version of the library named here.
#define VELKARO_ICU_NAME_TEXT(f) #f
// The two-level macro expands f before stringizing it, so dlsym receives the renamed, versioned
// symbol rather than the bare name.
#define VELKARO_ICU_NAME(f) VELKARO_ICU_NAME_TEXT(f)
#define VELKARO_ICU_FUNCTION(library, f) reinterpret_cast<decltype(&f)>(dlsym(library, VELKARO_ICU_NAME(f)))

const Icu& LoadedIcu() {
  // A function-local static, so the lambda runs once per process and later calls share the filled
  // table.
  static const Icu icu = [] {
    constexpr char kLibrary[] = "libicui18n.so." U_ICU_VERSION_SHORT;
    void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    Icu loaded{};
    if (library)
      loaded = {VELKARO_ICU_FUNCTION(library, ucol_open), VELKARO_ICU_FUNCTION(library, ucol_close),
                VELKARO_ICU_FUNCTION(library, ucol_setAttribute), VELKARO_ICU_FUNCTION(library, ucol_getSortKey),
                VELKARO_ICU_FUNCTION(library, u_strFromUTF8)};
    // A missing library or any missing symbol aborts with a message, so no later call checks these
    // pointers; when dlerror reports nothing, "functions missing" is printed.
    if (!loaded.open || !loaded.close || !loaded.setAttribute || !loaded.getSortKey || !loaded.fromUtf8) {
      const char* why = dlerror();
      std::fprintf(stderr, "velkaro: cannot load ICU (%s): %s\n", kLibrary, why ? why : "functions missing");
      std::abort();
    }
    return loaded;
  }();
  return icu;
}

// Counts collators constructed over the process, never decremented; relaxed order is enough for
// this plain counter.
std::atomic<int> opened{0};

}  // namespace

struct NameCollator::Impl {
  // Bound when an Impl is made, so constructing the first collator is what loads ICU.
  const Icu& icu = LoadedIcu();
  UCollator* collator = nullptr;
  ~Impl() {
    // The collator stays null when both opens failed, and is closed only when one was opened.
    if (collator) icu.close(collator);
  }
};

NameCollator::NameCollator() : impl_(std::make_unique<Impl>()) {
  opened.fetch_add(1, std::memory_order_relaxed);
  const Icu& icu = impl_->icu;
  UErrorCode status = U_ZERO_ERROR;
  // If "zh" fails, the status is reset and the root locale "" is tried.
  impl_->collator = icu.open("zh", &status);
  if (U_FAILURE(status)) {
    // Without ICU's data the root collation still orders accents and digits.
    status = U_ZERO_ERROR;
    impl_->collator = icu.open("", &status);
  }
  if (impl_->collator) {
    status = U_ZERO_ERROR;
    // Numeric collation makes digit runs compare by value, so "9" sorts before "10". A failure of
    // this call is not checked.
    icu.setAttribute(impl_->collator, UCOL_NUMERIC_COLLATION, UCOL_ON, &status);
  }
}

NameCollator::~NameCollator() = default;

int NameCollator::OpenedCount() { return opened.load(std::memory_order_relaxed); }

void NameCollator::AppendKeyOfUtf16(const char16_t* text, int length, std::string& keys) const {
  // Without an opened collator nothing is appended.
  if (!impl_->collator) return;
  const auto* u = reinterpret_cast<const UChar*>(text);
  const size_t start = keys.size();
  // The first try allows 4 bytes per UTF-16 unit plus 16, so a 10-unit name gets 56 bytes. When
  // ICU reports a greater need, which includes the terminator, the buffer grows to exactly that
  // and the key is made again.
  keys.resize(start + static_cast<size_t>(length) * 4 + 16);
  auto* at = reinterpret_cast<uint8_t*>(keys.data() + start);
  int32_t needed = impl_->icu.getSortKey(impl_->collator, u, length, at, static_cast<int32_t>(keys.size() - start));
  if (needed > static_cast<int32_t>(keys.size() - start)) {
    keys.resize(start + needed);
    needed = impl_->icu.getSortKey(impl_->collator, u, length, reinterpret_cast<uint8_t*>(keys.data() + start), needed);
  }
  // A result of 0 or less appends nothing; otherwise the buffer is cut back to the key's length.
  keys.resize(start + (needed > 0 ? needed - 1 : 0));  // without the closing NUL
}

std::string NameCollator::KeyOfDiskName(std::string_view disk) const {
  std::string key;
  AppendKeyOfDiskName(disk, key);
  return key;
}

void NameCollator::AppendKeyOfDiskName(std::string_view disk, std::string& keys) const {
  char16_t buffer[512];
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  // The 512-unit stack buffer covers most names; length receives the units needed even when they
  // do not fit.
  impl_->icu.fromUtf8(reinterpret_cast<UChar*>(buffer), 512, &length, disk.data(), static_cast<int32_t>(disk.size()),
                      &status);
  if (U_SUCCESS(status) && length <= 512) return AppendKeyOfUtf16(buffer, length, keys);
  // A name over 512 units is converted again into a string of exactly the reported length. Invalid
  // UTF-8 gives a different error and falls through to the legacy decoding.
  if (status == U_BUFFER_OVERFLOW_ERROR) {
    std::u16string longer(length, u'\0');
    status = U_ZERO_ERROR;
    impl_->icu.fromUtf8(reinterpret_cast<UChar*>(longer.data()), length, &length, disk.data(),
                        static_cast<int32_t>(disk.size()), &status);
    if (U_SUCCESS(status)) return AppendKeyOfUtf16(longer.data(), length, keys);
  }
  // A legacy name sorts as the list shows it.
  AppendKeyOfText(DecodeLegacy(disk, CodePage::Auto).text, keys);
}

std::string NameCollator::KeyOfText(std::string_view gb18030) const {
  std::string key;
  AppendKeyOfText(gb18030, key);
  return key;
}

void NameCollator::AppendKeyOfText(std::string_view gb18030, std::string& keys) const {
  // ASCII bytes widen one for one to UTF-16 units, skipping the GB18030 conversion.
  if (IsAscii(gb18030)) {
    std::u16string wide(gb18030.begin(), gb18030.end());
    return AppendKeyOfUtf16(wide.data(), static_cast<int>(wide.size()), keys);
  }
  std::optional<std::u16string> wide = Gb18030ToUtf16(gb18030);
  if (!wide) {
    // Stray bytes: order by what can be read, the bytes break the tie.
    std::u16string readable;
    // Each byte becomes one unit: an ASCII byte is kept and any other becomes U+FFFD, so "a\x81"
    // gives "a" followed by U+FFFD.
    for (unsigned char c : gb18030) readable.push_back(c < 0x80 ? c : u'\uFFFD');
    return AppendKeyOfUtf16(readable.data(), static_cast<int>(readable.size()), keys);
  }
  AppendKeyOfUtf16(wide->data(), static_cast<int>(wide->size()), keys);
}

}  // namespace velkaro
