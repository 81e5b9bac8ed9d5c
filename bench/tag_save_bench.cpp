// Changing the title of a file whose tag has room: the new tag is written in
// place, so the time does not depend on the file's size (1, 10 and 100 MB).
// For contrast, a tag that has no room makes the save write a new file beside
// the old one, which takes time in proportion to the size.
// Each save is what the tag window's "更新" does (one UpdateFileTags), on a
// file that sits on the disk as a user's does: written and flushed before
// the clock runs, its pages still in the page cache.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tag_corpus.h"
#include "tags/tag_update.h"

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
  {
    std::ofstream out(path, std::ios::binary);
    out << std::string("ID3\3\0\0", 6) << bench::Syncsafe(static_cast<uint32_t>(body.size())) << body;
    std::string chunk(1 << 20, '\xE3');
    for (int64_t i = 0; i < megabytes; ++i) out << chunk;
  }
  // On the disk, so that no save pays for writing the file's first version.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd >= 0) ::fsync(fd), ::close(fd);
  return path;
}

// A file of the same bytes in place of the one a save changed, off the clock.
// The changed one is only put aside (removed with the scratch folder): freeing
// its blocks now would leave the disk busy (discards) while the next save runs.
void RemakeFile(benchmark::State& state, const std::filesystem::path& folder, std::string& path) {
  state.PauseTiming();
  static int aside = 0;
  const std::filesystem::path saved = folder / ("saved-" + std::to_string(aside++) + ".mp3");
  std::filesystem::rename(path, saved);
  path = MakeFile(folder, state.range(0), 0);
  // Every save starts on a quiet disk: what a save before it (TagLib's above
  // all, which returns with its bytes still to write) left for the disk is
  // written now, not while the next save waits for the disk.
  ::sync();
  // Nor do the files put aside fill the memory: hundreds of them would, and
  // then every save that needs new pages (ours: the new file) would first
  // have to free old ones.
  const int fd = ::open(saved.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd >= 0) ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED), ::close(fd);
  state.ResumeTiming();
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
    TagUpdateRequest save;
    save.id3v2 = TagAction::Write;
    // With padding the title alternates within the room; without, every save
    // must grow the tag beyond the old one, so each writes the file anew.
    save.v2.title = padding ? "Title " + std::to_string(n++ % 10) : std::string(4096 + 1024 * (n++ % 2), 't');
    if (!padding) RemakeFile(state, scratch.path, path);
    if (UpdateFileTags(DiskPath(path), save).id3v2 != TagOutcome::Written) state.SkipWithError("save failed");
  }
  state.SetLabel(std::to_string(state.range(0)) + " MB");
}

#ifdef VELKARO_BENCH_TAGLIB
// TagLib saving the same growing title into the same file: it moves the audio
// inside the file, without a copy beside it. flush: the save is followed by an
// fsync of the file, so that, like ours, the new bytes are on the disk when it
// returns (TagLib itself leaves them in the page cache; a crash in the middle
// of its move leaves a file that is neither the old nor the new one).
void TagLibSaveGrowing(benchmark::State& state, bool flush) {
  Scratch scratch;
  std::string path = MakeFile(scratch.path, state.range(0), 0);
  int n = 0;
  for (auto _ : state) {
    const std::string title(4096 + 1024 * (n++ % 2), 't');
    RemakeFile(state, scratch.path, path);
    {
      TagLib::MPEG::File file(path.c_str(), false);
      file.ID3v2Tag(true)->setTitle(TagLib::String(title, TagLib::String::Latin1));
      if (!file.save(TagLib::MPEG::File::ID3v2, TagLib::File::StripNone)) state.SkipWithError("TagLib save failed");
    }
    if (flush) {
      const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
      if (fd < 0 || ::fsync(fd) != 0) state.SkipWithError("fsync failed");
      if (fd >= 0) ::close(fd);
    }
  }
  state.SetLabel(std::to_string(state.range(0)) + " MB");
}
void BM_TagLibSaveTitleTagHasNoRoom(benchmark::State& state) { TagLibSaveGrowing(state, false); }
void BM_TagLibSaveTitleTagHasNoRoomThenFsync(benchmark::State& state) { TagLibSaveGrowing(state, true); }
BENCHMARK(BM_TagLibSaveTitleTagHasNoRoom)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_TagLibSaveTitleTagHasNoRoomThenFsync)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->MinTime(1.0);
#endif

void BM_SaveTitleTagHasRoom(benchmark::State& state) { SaveTitle(state, 4096); }
void BM_SaveTitleTagHasNoRoom(benchmark::State& state) { SaveTitle(state, 0); }

BENCHMARK(BM_SaveTitleTagHasRoom)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_SaveTitleTagHasNoRoom)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
