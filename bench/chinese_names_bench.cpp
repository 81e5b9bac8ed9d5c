// RunPreview over 100,000 Chinese names (singer - title (n).mp3) with a plain
// replace, with 简繁转换 to Traditional and back, and with 拼音: the measure
// for the Chinese rules is the replace rule's time. The converter and the
// tables are opened before the clock starts, as a window or a run opens them
// once for all names.
#include <benchmark/benchmark.h>

#include "core/preview.h"
#include "platform/codepage.h"

namespace velkaro {
namespace {

constexpr const char* kSingers[] = {"周杰伦", "王菲",   "邓丽君", "林俊杰", "陈奕迅", "张学友", "刘德华", "孙燕姿",
                                    "蔡依林", "五月天", "梁静茹", "李宗盛", "罗大佑", "齐秦",   "许巍",   "朴树"};
constexpr const char* kTitles[] = {"晴天",     "稻香",     "七里香",   "红豆",       "传奇",     "十年",   "吻别",
                                   "后来",     "遇见",     "倔强",     "勇气",       "山丘",     "童年",   "外面的世界",
                                   "曾经的你", "平凡之路", "银行账户", "长城谣",     "重庆森林", "音乐会", "快乐崇拜",
                                   "头发乱了", "干杯",     "月亮代表我的心"};

// i in Chinese digits (一二三〇...), so that a run holding it is like no other.
std::string ChineseDigits(int i) {
  static const char* const kDigits[] = {"〇", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
  std::string out;
  for (char c : std::to_string(i)) out += kDigits[c - '0'];
  return out;
}

// distinctRuns: the title runs on into the number, so no two names share a
// Chinese run (the worst case for the converter's memory of runs); else the
// singers and titles repeat as in a music library.
RenameList ChineseList(int count, bool distinctRuns = false) {
  std::vector<FileOnDisk> files;
  for (int i = 0; i < count; ++i) {
    const std::string singer = kSingers[i % std::size(kSingers)];
    const std::string title = kTitles[(i / std::size(kSingers)) % std::size(kTitles)];
    const std::string name = distinctRuns ? singer + " - " + title + "第" + ChineseDigits(i) + "首.mp3"
                                          : singer + " - " + title + " (" + std::to_string(i) + ").mp3";
    files.push_back({DiskPath("/music/"), DiskName(name)});
  }
  RenameList list;
  list.Append(files);
  return list;
}

void Preview(benchmark::State& state, const RuleChoice& rule, bool distinctRuns = false) {
  RenameList list = ChineseList(static_cast<int>(state.range(0)), distinctRuns);
  AppSettings settings = AppSettings::Defaults();
  settings.automaticPreview = 1;
  settings.previewAll = 1;
  DiskFolderContents disk;
  RunPreview(list, settings, rule, true, disk);  // opens the converter and the tables
  for (auto _ : state) {
    RunPreview(list, settings, rule, true, disk);
    benchmark::DoNotOptimize(list.newNameCell(list.count() - 1).data());
  }
}

void BM_ReplacePreview(benchmark::State& state) {
  ReplaceRuleOptions o;
  o.find = " - ";
  o.replacement = "_";
  Preview(state, o);
}

void BM_ChineseToTraditionalPreview(benchmark::State& state) {
  Preview(state, ChineseRuleOptions{ChineseScript::Traditional, nullptr});
}

void BM_ChineseToTraditionalDistinctRunsPreview(benchmark::State& state) {
  Preview(state, ChineseRuleOptions{ChineseScript::Traditional, nullptr}, true);
}

void BM_ReplaceDistinctRunsPreview(benchmark::State& state) {
  ReplaceRuleOptions o;
  o.find = " - ";
  o.replacement = "_";
  Preview(state, o, true);
}

void BM_ChineseToSimplifiedPreview(benchmark::State& state) {
  Preview(state, ChineseRuleOptions{ChineseScript::Simplified, nullptr});
}

void BM_PinyinPreview(benchmark::State& state) {
  PinyinRuleOptions o;
  o.pinyin.separator = " ";
  Preview(state, o);
}

#define VELKARO_CHINESE_BENCH(name) \
  BENCHMARK(name)->Arg(100000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true)
VELKARO_CHINESE_BENCH(BM_ReplacePreview);
VELKARO_CHINESE_BENCH(BM_ChineseToTraditionalPreview);
VELKARO_CHINESE_BENCH(BM_ReplaceDistinctRunsPreview);
VELKARO_CHINESE_BENCH(BM_ChineseToTraditionalDistinctRunsPreview);
VELKARO_CHINESE_BENCH(BM_ChineseToSimplifiedPreview);
VELKARO_CHINESE_BENCH(BM_PinyinPreview);

}  // namespace
}  // namespace velkaro

BENCHMARK_MAIN();
