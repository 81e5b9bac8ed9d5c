// One keystroke in the prefix box of a main window holding 100,000 items
// (--items=N for another count), with automatic preview and preview-all on,
// until the list view has painted the new names. The window is offscreen and
// driven by the benchmark; the resident memory of the process with the window
// and its items is reported.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/main_window.h"
#include "app/rename_list_model.h"
#include "support/scripted_dialogs.h"
#include "window_bench_support.h"

namespace {

int kItems = 100000;

long ResidentKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

using velkaro::bench::PaintCounter;

struct Fixture {
  std::string settingsFolder;
  velkaro::ScriptedDialogs dialogs;
  std::unique_ptr<velkaro::MainWindow> window;
  PaintCounter counter;
  long rssBefore = 0, rssAfter = 0;

  Fixture() {
    settingsFolder = velkaro::bench::MakeTempFolder();
    rssBefore = ResidentKb();
    window = std::make_unique<velkaro::MainWindow>(dialogs, settingsFolder);
    window->app().settings().automaticPreview = 1;
    window->app().settings().previewAll = 1;
    std::vector<velkaro::FileOnDisk> files;
    files.reserve(kItems);
    for (int i = 0; i < kItems; ++i)
      files.push_back({velkaro::DiskPath("/home/user/Pictures/2024 trip/"),
                       velkaro::DiskName("IMG_" + std::to_string(10000 + i) + ".JPG")});
    window->AppendItems(files);
    window->resize(900, 600);
    window->show();
    window->view()->viewport()->installEventFilter(&counter);
    QApplication::processEvents();
    rssAfter = ResidentKb();
  }
  ~Fixture() {
    std::error_code ec;
    std::filesystem::remove_all(settingsFolder, ec);
  }
};

Fixture& F() {
  static Fixture f;
  return f;
}

// wholePreview: the measure goes on until the rows out of view have their
// new names too (what a pause in typing, or a run, waits for).
void Keystrokes(benchmark::State& state, bool wholePreview) {
  Fixture& f = F();
  auto* box = f.window->findChild<QLineEdit*>(QString::fromUtf8("文件名前缀编辑框"));
  auto* model = f.window->model();
  box->setFocus();
  bool typed = !box->text().isEmpty();
  for (auto _ : state) {
    const int paintsBefore = f.counter.paints;
    // Alternately type a letter and take it back: every keystroke changes all names.
    if (typed)
      QTest::keyClick(box, Qt::Key_Backspace);
    else
      QTest::keyClick(box, Qt::Key_X);
    typed = !typed;
    while (f.counter.paints == paintsBefore) QApplication::processEvents(QEventLoop::AllEvents, 5);
    if (wholePreview) f.window->CompletePreview();
  }
  f.window->CompletePreview();
  const QString last = model->index(kItems - 1, 1).data().toString();
  if (last != box->text() + QString::number(kItems - 1) + ".JPG") {
    static std::string error;
    error = "unexpected name " + last.toStdString();
    state.SkipWithError(error.c_str());
  }
  state.counters["rss_MB"] = f.rssAfter / 1024.0;
  state.counters["rss_items_MB"] = (f.rssAfter - f.rssBefore) / 1024.0;
}
void BM_KeystrokeToView(benchmark::State& state) { Keystrokes(state, false); }
void BM_KeystrokeToWholePreview(benchmark::State& state) { Keystrokes(state, true); }
BENCHMARK(BM_KeystrokeToView)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_KeystrokeToWholePreview)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  // --items=N is ours; the rest goes to the benchmark library.
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--items=", 8) == 0)
      kItems = std::atoi(argv[i] + 8);
    else
      argv[kept++] = argv[i];
  }
  argc = kept;
  return velkaro::bench::RunWindowBenchmarks(
      argc, argv, [] { F(); }, [] { F().window.reset(); });
}
