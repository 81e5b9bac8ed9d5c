#pragma once
#include <string>
#include <string_view>

namespace velkaro {

// Writes the whole content to a new file beside path, flushes it and renames
// it over path, so a reader sees the old file or the new one, never a mix.
// Returns false (and leaves path untouched) when any step fails.
bool WriteFileAtomically(const std::string& path, std::string_view content);

}  // namespace velkaro
