// RunPreview over 100,000 items with the numbering rule on names and
// extensions (every name split and rejoined), preview all on.
#include <benchmark/benchmark.h>

#include "core/preview.h"

namespace velkaro {
namespace {

void BM_RunPreview(benchmark::State& state) {
  RenameList list;
  std::vector<FileOnDisk> files;
  for (int i = 0; i < state.range(0); ++i)
    files.push_back({"/photos/2026/", "IMG_" + std::to_string(100000 + i) + ".JPG"});
  list.Append(files);
  AppSettings settings = AppSettings::Defaults();
  settings.automaticPreview = 1;
  settings.previewAll = 1;
  GeneralRuleOptions rule;
  rule.scope = GeneralScope::All;
  rule.namePrefix = "holiday_";
  rule.nameDigits = "6";
  rule.extText = "jpg";
  int round = 0;
  for (auto _ : state) {
    rule.start = std::to_string(++round);  // a new keystroke each time
    RunPreview(list, settings, rule, false);
    benchmark::DoNotOptimize(list.item(list.count() - 1).newNameCell.data());
  }
}
BENCHMARK(BM_RunPreview)->Arg(100000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace velkaro

BENCHMARK_MAIN();
