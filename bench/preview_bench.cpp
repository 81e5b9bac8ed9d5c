// RunPreview over 100,000 items with the numbering rule on names and
// extensions (every name split and rejoined), preview all on. Once with
// items of a folder that is not on this machine, once with a real folder of
// 100,000 files, where every new name is also checked against the disk.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

#include "collect/folder_scan.h"
#include "core/preview.h"

namespace velkaro {
namespace {

void PreviewKeystrokes(benchmark::State& state, RenameList& list) {
  AppSettings settings = AppSettings::Defaults();
  settings.automaticPreview = 1;
  settings.previewAll = 1;
  GeneralRuleOptions rule;
  rule.scope = GeneralScope::All;
  rule.namePrefix = "holiday_";
  rule.nameDigits = "6";
  rule.extText = "jpg";
  // As the window checks the new names: folder listings kept while a watch
  // reports no change.
  ListedFolderContents disk(MakeInotifyWatch());
  int round = 0;
  for (auto _ : state) {
    rule.start = std::to_string(++round);  // a new keystroke each time
    RunPreview(list, settings, rule, false, disk);
    benchmark::DoNotOptimize(list.newNameCell(list.count() - 1).data());
  }
}

void BM_RunPreview(benchmark::State& state) {
  RenameList list;
  std::vector<FileOnDisk> files;
  for (int i = 0; i < state.range(0); ++i)
    files.push_back({DiskPath("/photos/2026/"), DiskName("IMG_" + std::to_string(100000 + i) + ".JPG")});
  list.Append(files);
  PreviewKeystrokes(state, list);
}
BENCHMARK(BM_RunPreview)->Arg(100000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_RunPreviewRealFolder(benchmark::State& state) {
  const auto folder = std::filesystem::temp_directory_path() / "velkaro-preview-bench";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directory(folder);
  for (int i = 0; i < state.range(0); ++i)
    close(open((folder / ("IMG_" + std::to_string(100000 + i) + ".JPG")).c_str(), O_CREAT | O_WRONLY, 0644));
  RenameList list;
  list.AppendFolder(ScanFolder(DiskPath(folder.string())));
  PreviewKeystrokes(state, list);
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_RunPreviewRealFolder)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace velkaro

BENCHMARK_MAIN();
