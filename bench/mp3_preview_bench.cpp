// The MP3 page previews every item at each keystroke. First preview: every
// file's tags are read (the files are in the OS cache, as after a folder
// scan). Second preview: the same 2,000 unchanged files, tags from the cache,
// which a folder watch vouches for.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/mp3_tag_cache.h"
#include "core/preview.h"
#include "platform/folder_contents.h"

namespace velkaro {
namespace {

std::string Be32(uint32_t n) {
  return {static_cast<char>(n >> 24), static_cast<char>(n >> 16), static_cast<char>(n >> 8), static_cast<char>(n)};
}
std::string Syncsafe(uint32_t n) {
  return {static_cast<char>((n >> 21) & 0x7F), static_cast<char>((n >> 14) & 0x7F), static_cast<char>((n >> 7) & 0x7F),
          static_cast<char>(n & 0x7F)};
}
std::string Frame(const std::string& id, const std::string& text) {
  return id + Be32(static_cast<uint32_t>(text.size() + 1)) + std::string(2, '\0') + '\0' + text;
}

// A tag as taggers leave it: the usual frames and a kilobyte of padding,
// an ID3v1 tag at the end, some audio between.
std::string TaggedFile(int i) {
  std::string frames = Frame("TIT2", "Song number " + std::to_string(i)) + Frame("TPE1", "Some Artist") +
                       Frame("TALB", "Greatest Album") + Frame("TRCK", std::to_string(i % 20 + 1)) +
                       Frame("TYER", "1999") + Frame("TCON", "(17)");
  std::string body = frames + std::string(1024, '\0');
  std::string tag = std::string("ID3\3\0\0", 6) + Syncsafe(static_cast<uint32_t>(body.size())) + body;
  std::string v1(128, '\0');
  v1.replace(0, 3, "TAG");
  v1.replace(3, 4, "Song");
  return tag + std::string(8192, '\xE3') + v1;
}

class Library {
 public:
  explicit Library(int files) {
    std::string pattern = (std::filesystem::temp_directory_path() / "velkaro-bench-XXXXXX").string();
    folder_ = std::string(mkdtemp(pattern.data())) + "/";
    std::vector<FileOnDisk> listed;
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 365);
    for (int i = 0; i < files; ++i) {
      std::string name = "track" + std::to_string(i) + ".mp3";
      std::ofstream(folder_ + name, std::ios::binary) << TaggedFile(i);
      std::filesystem::last_write_time(folder_ + name, old);  // music files are old
      listed.push_back({DiskPath(folder_), DiskName(name)});
    }
    list.Append(listed);
  }
  ~Library() { std::filesystem::remove_all(folder_); }
  RenameList list;

 private:
  std::string folder_;
};

// The MP3 rule's names are checked against the disk as the window does.
ListedFolderContents disk(MakeInotifyWatch());

AppSettings Settings() {
  AppSettings s = AppSettings::Defaults();
  s.automaticPreview = 1;
  s.previewAll = 0;
  return s;
}

void BM_Mp3FirstPreview(benchmark::State& state) {
  Library library(static_cast<int>(state.range(0)));
  const AppSettings settings = Settings();
  for (auto _ : state) {
    Mp3TagCache cache;
    RunPreview(library.list, settings, Mp3RuleOptions{"#1-#2", Mp3Priority::Id3v2First, &cache}, false, disk);
    benchmark::DoNotOptimize(library.list.item(0).newName.data());
  }
}

void BM_Mp3SecondPreview(benchmark::State& state) {
  Library library(static_cast<int>(state.range(0)));
  const AppSettings settings = Settings();
  Mp3TagCache cache;
  RunPreview(library.list, settings, Mp3RuleOptions{"#1-#2", Mp3Priority::Id3v2First, &cache}, false, disk);
  int round = 0;
  for (auto _ : state) {
    // A new keystroke each time.
    std::string pattern = (++round % 2) ? "#1-#2" : "#1 - #2";
    RunPreview(library.list, settings, Mp3RuleOptions{pattern, Mp3Priority::Id3v2First, &cache}, false, disk);
    benchmark::DoNotOptimize(library.list.item(0).newName.data());
  }
}

// The rule alone, without the preview's check of the new names against the disk.
void BM_Mp3FirstRulePass(benchmark::State& state) {
  Library library(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    Mp3TagCache cache;
    ApplyCurrentRule(library.list, library.list.count(), Mp3RuleOptions{"#1-#2", Mp3Priority::Id3v2First, &cache});
    benchmark::DoNotOptimize(library.list.item(0).newName.data());
  }
}

// The rule's passes after a first one has filled the cache, the pattern
// changing at each as while typing.
void SecondRulePasses(benchmark::State& state, Mp3TagCache& cache) {
  Library library(static_cast<int>(state.range(0)));
  ApplyCurrentRule(library.list, library.list.count(), Mp3RuleOptions{"#1-#2", Mp3Priority::Id3v2First, &cache});
  int round = 0;
  for (auto _ : state) {
    std::string pattern = (++round % 2) ? "#1-#2" : "#1 - #2";
    ApplyCurrentRule(library.list, library.list.count(), Mp3RuleOptions{pattern, Mp3Priority::Id3v2First, &cache});
    benchmark::DoNotOptimize(library.list.item(0).newName.data());
  }
}

void BM_Mp3SecondRulePass(benchmark::State& state) {
  Mp3TagCache cache;
  SecondRulePasses(state, cache);
}

// Where no watch vouches for the folder (network file systems, no inotify):
// every file asks the disk for its stamp.
void BM_Mp3SecondRulePassStampsOnly(benchmark::State& state) {
  Mp3TagCache cache(SystemFileLayer(), nullptr);
  SecondRulePasses(state, cache);
}

BENCHMARK(BM_Mp3FirstRulePass)->Arg(2000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Mp3SecondRulePass)->Arg(2000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Mp3SecondRulePassStampsOnly)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_Mp3FirstPreview)->Arg(2000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Mp3SecondPreview)->Arg(2000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace velkaro

BENCHMARK_MAIN();
