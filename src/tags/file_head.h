#pragma once
// Replacing the bytes at the start of a file (an ID3v2 tag) without putting
// the rest (the audio) at risk.
#include <cstdint>
#include <string_view>
#include <system_error>

#include "tags/tag_file.h"

namespace velkaro {

// Puts newHead in place of the first oldHeadSize bytes of the file. Equal
// sizes are written in place, with the old bytes put back should the write
// fail; otherwise the new file is written beside the old one, flushed and
// renamed over it (same owner, group, mode and extended attributes), and file
// then reaches the new file; a file with other hard links, or whose owner
// cannot be given to a new file, is rewritten in place behind a saved copy.
// On any failure the file keeps its old bytes and the first error met is
// returned; an empty error code when done.
std::error_code ReplaceFileHead(TagFile& file, uint64_t oldHeadSize, std::string_view newHead);

}  // namespace velkaro
