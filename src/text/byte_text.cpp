#include "text/byte_text.h"

#include <algorithm>

#include "text/characters.h"
#include "text/letter_case.h"

namespace velkaro {
namespace {

unsigned char Byte(std::string_view text, size_t i) { return static_cast<unsigned char>(text[i]); }

char FoldAscii(unsigned char c) { return static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c); }

// Case-insensitive for ASCII letters only; the bytes of a multi-byte
// character (trail bytes included) must be equal.
bool MatchesAt(std::string_view text, size_t at, std::string_view find, bool caseSensitive) {
  if (caseSensitive) return text.compare(at, find.size(), find) == 0;
  for (size_t j = 0; j < find.size();) {
    size_t len = CharLength(find, j);
    if (len > 1) {
      if (text.compare(at + j, len, find.substr(j, len)) != 0) return false;
    } else if (FoldAscii(Byte(text, at + j)) != FoldAscii(Byte(find, j)) || Byte(text, at + j) >= 0x80) {
      return false;
    }
    j += len;
  }
  return true;
}

}  // namespace

int FindLast(std::string_view text, std::string_view find) {
  if (find.empty()) return -1;
  int last = -1;
  for (size_t i = 0; i + find.size() <= text.size(); i += CharLength(text, i)) {
    if (text.compare(i, find.size(), find) == 0) last = static_cast<int>(i) + 1;
  }
  return last;
}

size_t ExtensionStart(std::string_view name) {
  // FindLast(name, "."), quicker: every preview splits every name. When only
  // ASCII comes before the last '.', that '.' is a character of its own.
  const size_t last = name.rfind('.');
  if (last == std::string_view::npos) return name.size();
  unsigned char high = 0;
  for (size_t i = 0; i < last; ++i) high |= Byte(name, i);
  if (high < 0x80) return last;
  // A byte after a lead byte belongs to its character, even a '.'.
  const int p = FindLast(name, ".");
  return p == -1 ? name.size() : static_cast<size_t>(p - 1);
}

SplitName Split(std::string_view name) {
  const size_t dot = ExtensionStart(name);
  return {std::string(name.substr(0, dot)), std::string(name.substr(dot))};
}

bool HasExtension(std::string_view name, std::string_view ext) {
  const size_t dot = ExtensionStart(name);
  if (dot == name.size()) return false;
  const std::string_view found = name.substr(dot + 1);
  if (!IsAscii(ext)) return UpperCase(found) == UpperCase(ext);
  // An ASCII extension: a character of more bytes starts with one above
  // 0x7F, which matches no byte of ext, so bytes compare as letters.
  auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  return std::equal(found.begin(), found.end(), ext.begin(), ext.end(),
                    [&](char a, char b) { return upper(a) == upper(b); });
}

std::string Mid(std::string_view text, int64_t pos, int64_t n) {
  if (pos < 1 || pos > static_cast<int64_t>(text.size()) || n <= 0) return "";
  return std::string(text.substr(static_cast<size_t>(pos - 1), static_cast<size_t>(n)));
}

std::string ReplaceAt(std::string_view text, int64_t pos, int64_t length, std::string_view with) {
  int64_t size = static_cast<int64_t>(text.size());
  int64_t c = std::clamp<int64_t>(pos - 1, 0, size);
  int64_t remove = length > 0 ? std::min(length, size - c) : 0;
  std::string out;
  out.reserve(text.size() + with.size());
  out.append(text.substr(0, c)).append(with).append(text.substr(c + remove));
  return out;
}

std::string ReplaceAll(std::string_view text, std::string_view find, std::string_view with, int64_t start,
                       bool caseSensitive) {
  if (text.empty() || find.empty()) return std::string(text);
  size_t skip = start > 1 ? static_cast<size_t>(start - 1) : 0;
  if (skip >= text.size()) return std::string(text);
  std::string out(text.substr(0, skip));
  size_t i = skip;
  while (i + find.size() <= text.size()) {
    if (MatchesAt(text, i, find, caseSensitive)) {
      out.append(with);
      i += find.size();
    } else {
      size_t len = CharLength(text, i);
      out.append(text.substr(i, len));
      i += len;
    }
  }
  if (i < text.size()) out.append(text.substr(i));
  return out;
}

}  // namespace velkaro
