#pragma once
// What the benchmarks that drive a window share.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <filesystem>
#include <functional>
#include <string>

namespace velkaro::bench {

// Counts paints of a widget, so that a measurement ends only once it has drawn.
class PaintCounter : public QObject {
 public:
  int paints = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
};

// A new empty folder under the temporary folder; ends with "/".
inline std::string MakeTempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "velkaro-bench-XXXXXX").string();
  return std::string(mkdtemp(pattern.data())) + "/";
}

// The main of such a benchmark: an offscreen application around the runs;
// open makes the window, close lets it go while the application still exists.
inline int RunWindowBenchmarks(int argc, char** argv, const std::function<void()>& open,
                               const std::function<void()>& close) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  open();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  close();
  return 0;
}

}  // namespace velkaro::bench
