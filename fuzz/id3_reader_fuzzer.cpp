// libFuzzer target for everything that reads tag bytes from a file: the
// ID3v2 reader (frame walk, decoding, zlib), the ID3v1 reader, the genre
// resolution, and the writer's pass over the old tag's frames.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tags/genre_table.h"
#include "tags/id3v1.h"
#include "tags/id3v2_reader.h"
#include "tags/id3v2_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  velkaro::Id3v2Tag tag;
  if (velkaro::ParseId3v2Tag(bytes, tag)) {
    velkaro::ReadId3v2Frame(bytes, "TIT2");
    velkaro::ReadId3v2Frame(bytes, "COMM");
    std::string rewritten = velkaro::BuildId3v2TagFor(tag, bytes, size);
    velkaro::Id3v2Tag again;
    velkaro::ParseId3v2Tag(rewritten, again);
  }
  if (size >= velkaro::kId3v1Size) {
    velkaro::Id3v1Tag v1;
    velkaro::ParseId3v1(bytes.substr(size - velkaro::kId3v1Size), v1);
  }
  velkaro::ResolveGenreText(bytes.substr(0, 64));
  return 0;
}
