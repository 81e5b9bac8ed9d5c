#pragma once
// Finding, cutting and replacing in byte text. Texts are GB18030 bytes;
// positions are 1-based and count bytes.
#include <cstdint>
#include <string>
#include <string_view>

namespace velkaro {

// 1-based position of the last occurrence of find that starts at a character
// boundary, or -1.
int FindLast(std::string_view text, std::string_view find);

struct SplitName {
  std::string main;
  std::string extension;  // with its dot, or ""
};
SplitName Split(std::string_view name);
// Where Split cuts: the byte offset of the extension's dot, or the name's size.
size_t ExtensionStart(std::string_view name);

bool HasExtension(std::string_view name, std::string_view ext);

std::string Mid(std::string_view text, int64_t pos, int64_t n);
std::string ReplaceAt(std::string_view text, int64_t pos, int64_t length, std::string_view with);

// Replaces every occurrence of find from byte position start on. Without
// caseSensitive only ASCII letters fold; the bytes of a multi-byte character
// must match exactly.
std::string ReplaceAll(std::string_view text, std::string_view find, std::string_view with, int64_t start,
                       bool caseSensitive);

}  // namespace velkaro
