// Changing the title of a file whose tag has room: the new tag is written in
// place, so the time does not depend on the file's size (1, 10 and 100 MB).
// For contrast, a tag that has no room makes the save write a new file beside
// the old one, which takes time in proportion to the size.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "tag_corpus.h"
#include "tags/id3v2_writer.h"
#include "tags/tag_file.h"

#ifdef VELKARO_BENCH_TAGLIB
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#endif

namespace {

using namespace velkaro;

std::string MakeFile(const std::filesystem::path& folder, int64_t megabytes, size_t padding) {
  std::string path = (folder / ("song-" + std::to_string(megabytes) + "-" + std::to_string(padding) + ".mp3")).string();
  std::string frames = bench::Frame("TIT2", bench::Text("Old title", false));
  std::string body = frames + std::string(padding, '\0');
  std::ofstream out(path, std::ios::binary);
  out << std::string("ID3\3\0\0", 6) << bench::Syncsafe(static_cast<uint32_t>(body.size())) << body;
  std::string chunk(1 << 20, '\xE3');
  for (int64_t i = 0; i < megabytes; ++i) out << chunk;
  return path;
}

struct Scratch {
  std::filesystem::path path;
  Scratch() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velkaro-bench-XXXXXX").string();
    path = mkdtemp(pattern.data());
  }
  ~Scratch() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

void SaveTitle(benchmark::State& state, size_t padding) {
  Scratch scratch;
  std::string path = MakeFile(scratch.path, state.range(0), padding);
  int n = 0;
  for (auto _ : state) {
    Id3v2Tag tag;
    // With padding the title alternates within the room; without, every save
    // must grow the tag beyond the old one, so each writes the file anew.
    tag.title = padding ? "Title " + std::to_string(n++ % 10) : std::string(4096 + 1024 * (n++ % 2), 't');
    if (!padding) {
      state.PauseTiming();
      std::filesystem::remove(path);
      path = MakeFile(scratch.path, state.range(0), 0);
      state.ResumeTiming();
    }
    TagFile file(path, OpenMode::ReadWrite);
    if (!WriteId3v2(file, tag)) state.SkipWithError("save failed");
  }
  state.SetLabel(std::to_string(state.range(0)) + " MB");
}

#ifdef VELKARO_BENCH_TAGLIB
// TagLib saving the same growing title: it moves the audio inside the file,
// without a copy beside it or a flush.
void BM_TagLibSaveTitleTagHasNoRoom(benchmark::State& state) {
  Scratch scratch;
  std::string path = MakeFile(scratch.path, state.range(0), 0);
  int n = 0;
  for (auto _ : state) {
    const std::string title(4096 + 1024 * (n++ % 2), 't');
    state.PauseTiming();
    std::filesystem::remove(path);
    path = MakeFile(scratch.path, state.range(0), 0);
    state.ResumeTiming();
    TagLib::MPEG::File file(path.c_str(), false);
    file.ID3v2Tag(true)->setTitle(TagLib::String(title, TagLib::String::Latin1));
    if (!file.save(TagLib::MPEG::File::ID3v2, TagLib::File::StripNone)) state.SkipWithError("TagLib save failed");
  }
  state.SetLabel(std::to_string(state.range(0)) + " MB");
}
BENCHMARK(BM_TagLibSaveTitleTagHasNoRoom)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->MinTime(1.0);
#endif

void BM_SaveTitleTagHasRoom(benchmark::State& state) { SaveTitle(state, 4096); }
void BM_SaveTitleTagHasNoRoom(benchmark::State& state) { SaveTitle(state, 0); }

BENCHMARK(BM_SaveTitleTagHasRoom)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_SaveTitleTagHasNoRoom)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
