// Scanning a folder of 100,000 files (names sorted) against
// `find DIR -maxdepth 1 -type f | sort` on the same folder, side by side.
// The folder is made once in $TMPDIR and removed at the end.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "collect/folder_scan.h"
#include "core/rename_list.h"

namespace {

constexpr int kFiles = 100000;

const std::string& Folder() {
  static const std::string folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "velkaro-scan-XXXXXX").string();
    std::string dir = mkdtemp(pattern.data());
    // Names like a photo folder's, created in a shuffled order.
    std::vector<int> order(kFiles);
    for (int i = 0; i < kFiles; ++i) order[i] = i;
    std::shuffle(order.begin(), order.end(), std::mt19937(1));
    for (int i : order) {
      std::string name = dir + "/IMG_" + std::to_string(i) + (i % 3 == 0 ? ".JPG" : ".jpg");
      int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
      if (fd >= 0) close(fd);
    }
    return dir + "/";
  }();
  return folder;
}

void BM_ScanFolder(benchmark::State& state) {
  size_t found = 0;
  const velkaro::DiskPath folder(Folder());
  for (auto _ : state) {
    auto files = velkaro::ScanFolder(folder);
    found = files.names.size();
    benchmark::DoNotOptimize(files.names.data());
  }
  state.counters["files"] = static_cast<double>(found);
}
BENCHMARK(BM_ScanFolder)->Unit(benchmark::kMillisecond)->UseRealTime();

// What "选择目录" does with the result: the items with their shown names.
void BM_ScanFolderIntoList(benchmark::State& state) {
  const velkaro::DiskPath folder(Folder());
  for (auto _ : state) {
    velkaro::RenameList list;
    list.AppendFolder(velkaro::ScanFolder(folder));
    benchmark::DoNotOptimize(list.count());
  }
}
BENCHMARK(BM_ScanFolderIntoList)->Unit(benchmark::kMillisecond)->UseRealTime();

void RunShell(benchmark::State& state, const std::string& command) {
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) state.SkipWithError("command failed");
  }
}

void BM_FindSort(benchmark::State& state) {
  RunShell(state, "find " + Folder() + " -maxdepth 1 -type f | sort > /dev/null");
}
BENCHMARK(BM_FindSort)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FindSortCLocale(benchmark::State& state) {
  RunShell(state, "find " + Folder() + " -maxdepth 1 -type f | LC_ALL=C sort > /dev/null");
}
BENCHMARK(BM_FindSortCLocale)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Folder();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  std::filesystem::remove_all(Folder(), ec);
  return 0;
}
