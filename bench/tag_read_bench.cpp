// Reading both tags of 2,000 MP3 files: Velkaro's reader against TagLib's
// (Debian's libtag1-dev) reading the same nineteen fields, side by side on the
// same files. Each run reads all 2,000 files; items/s counts files.
#include <benchmark/benchmark.h>

#include "tag_corpus.h"
#include "tags/file_tags.h"

#ifdef VELKARO_BENCH_TAGLIB
#include <taglib/id3v1tag.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/tag.h>
#endif

namespace {

using velkaro::bench::TaggedFiles;

// Each iteration reads all 2,000 corpus files through the same path type the application uses.
void BM_VelkaroReadBothTags(benchmark::State& state) {
  const auto& files = TaggedFiles();
  for (auto _ : state) {
    for (const std::string& path : files) {
      velkaro::FileTags tags = velkaro::ReadFileTags(velkaro::DiskPath(path));
      benchmark::DoNotOptimize(tags);
    }
  }
  // Items count files: 3 iterations over 2,000 files report 6,000 items.
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(files.size()));
}
// Each iteration reads 2,000 files, and MinTime(2.0) repeats it for at least two seconds.
BENCHMARK(BM_VelkaroReadBothTags)->Unit(benchmark::kMillisecond)->MinTime(2.0);

#ifdef VELKARO_BENCH_TAGLIB
// Gives the first frame with this id as UTF-8, or an empty string when the tag has no such frame.
std::string FrameText(TagLib::ID3v2::Tag* tag, const char* id) {
  const TagLib::ID3v2::FrameList& frames = tag->frameListMap()[id];
  return frames.isEmpty() ? std::string() : frames.front()->toString().to8Bit(true);
}

void BM_TagLibReadBothTags(benchmark::State& state) {
  const auto& files = TaggedFiles();
  for (auto _ : state) {
    for (const std::string& path : files) {
      TagLib::MPEG::File file(path.c_str(), false);  // tags only, no audio properties
      // Slots 0–11 come from ID3v2 and 12–18 from ID3v1; a missing tag leaves its slots empty. The
      // corpus writes no TCOM, TOPE, TCOP or WXXX frames, so slots 7–10 stay empty.
      std::string fields[19];
      if (TagLib::ID3v2::Tag* v2 = file.ID3v2Tag()) {
        fields[0] = v2->title().to8Bit(true);
        fields[1] = v2->artist().to8Bit(true);
        fields[2] = v2->album().to8Bit(true);
        fields[3] = FrameText(v2, "TRCK");
        fields[4] = FrameText(v2, "TYER");
        fields[5] = v2->genre().to8Bit(true);
        fields[6] = v2->comment().to8Bit(true);
        fields[7] = FrameText(v2, "TCOM");
        fields[8] = FrameText(v2, "TOPE");
        fields[9] = FrameText(v2, "TCOP");
        fields[10] = FrameText(v2, "WXXX");
        fields[11] = FrameText(v2, "TENC");
      }
      if (TagLib::ID3v1::Tag* v1 = file.ID3v1Tag()) {
        fields[12] = v1->title().to8Bit(true);
        fields[13] = v1->artist().to8Bit(true);
        fields[14] = v1->album().to8Bit(true);
        // The corpus puts the track (i % 12 + 1) and genre 17 as single bytes in the ID3v1 tag;
        // they are read here as numbers.
        fields[15] = std::to_string(v1->track());
        fields[16] = std::to_string(v1->year());
        fields[17] = std::to_string(v1->genreNumber());
        fields[18] = v1->comment().to8Bit(true);
      }
      // The whole array is kept alive, so none of the reads is dropped.
      benchmark::DoNotOptimize(fields);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(files.size()));
}
BENCHMARK(BM_TagLibReadBothTags)->Unit(benchmark::kMillisecond)->MinTime(2.0);
#endif

}  // namespace

BENCHMARK_MAIN();
