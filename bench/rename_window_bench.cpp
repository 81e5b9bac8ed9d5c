// A rename run of 10,000 files in one folder (f00000.dat -> g00000.dat ...)
// pressed in the main window, against velkaro-cli rename doing the same
// renames as a whole process. Each iteration makes the files afresh (not
// timed). The window's time runs from the toolbar click until the summary
// box is asked for and the list has painted the outcomes.
//   rename_window_bench --benchmark_enable_random_interleaving=true --benchmark_repetitions=9
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <filesystem>
#include <string>

#include "app/general_page.h"
#include "app/main_toolbar.h"
#include "app/main_window.h"
#include "app/step_edit.h"
#include "support/scripted_dialogs.h"
#include "window_bench_support.h"

// Passed to posix_spawn so that velkaro-cli runs with this process's environment.
extern char** environ;

namespace {

constexpr int kFiles = 10000;

// Numbered('g', 42) gives "g00042.dat": one letter, five digits and ".dat" make 11 bytes with the
// terminator, inside the 16-byte buffer.
std::string Numbered(char letter, int i) {
  char name[16];
  std::snprintf(name, sizeof name, "%c%05d.dat", letter, i);
  return name;
}

// A fresh folder of empty files f00000.dat ...
void MakeFiles(const std::string& folder) {
  // Removing the folder first clears the g files of the previous iteration, which AllRenamed's
  // count of entries would otherwise see.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directory(folder);
  for (int i = 0; i < kFiles; ++i) close(open((folder + Numbered('f', i)).c_str(), O_CREAT | O_WRONLY, 0644));
}

// Samples indices 0, 997, … 9970 (eleven names) for their g file, then requires exactly kFiles
// entries, so a lost or leftover file also fails.
bool AllRenamed(const std::string& folder) {
  for (int i = 0; i < kFiles; i += 997)
    if (access((folder + Numbered('g', i)).c_str(), F_OK) != 0) return false;
  return std::distance(std::filesystem::directory_iterator(folder), {}) == kFiles;
}

using velkaro::bench::PaintCounter;

struct Fixture {
  // The members are initialised in declaration order, so work exists before files is built from
  // it.
  std::string work = velkaro::bench::MakeTempFolder();
  std::string files = work + "files/";
  velkaro::ScriptedDialogs dialogs;
  std::unique_ptr<velkaro::MainWindow> window;
  PaintCounter counter;

  Fixture() {
    window = std::make_unique<velkaro::MainWindow>(dialogs, work);
    window->resize(900, 600);
    window->show();
    window->view()->viewport()->installEventFilter(&counter);
    QApplication::processEvents();
  }
  // Removing work also removes the files folder and the CLI journal kept inside it.
  ~Fixture() { std::filesystem::remove_all(work); }
};

Fixture& F() {
  static Fixture f;
  return f;
}

void BM_WindowRun(benchmark::State& state) {
  Fixture& f = F();
  bool ok = true;
  for (auto _ : state) {
    // Making the files, loading the list and typing the prefix "g" and five digits stay off the
    // clock.
    state.PauseTiming();
    MakeFiles(f.files);
    f.window->ClearList();
    f.window->AddFolder(velkaro::DiskPath(f.files));
    f.window->generalPage()->namePrefix->setText("g");
    f.window->generalPage()->nameDigits->setText("5");
    // Lets the preview that the typed fields start finish before the clock resumes.
    QApplication::processEvents();
    // After the run, exactly one new message box is expected (the summary), and the paint count
    // must move past this snapshot.
    const size_t boxes = f.dialogs.messages.size();
    const int paints = f.counter.paints;
    state.ResumeTiming();

    f.window->toolbar()->button(velkaro::MainToolbar::Rename)->trigger();
    while (f.counter.paints == paints) QApplication::processEvents(QEventLoop::AllEvents, 5);

    state.PauseTiming();
    // ok is carried over iterations, so a single failing run marks the whole benchmark.
    ok = ok && f.dialogs.messages.size() == boxes + 1 && AllRenamed(f.files);
    state.ResumeTiming();
  }
  if (!ok) state.SkipWithError("the window's run did not rename every file");
}
// One iteration per repetition, since each one renames all 10,000 files.
BENCHMARK(BM_WindowRun)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_CliRun(benchmark::State& state) {
  Fixture& f = F();
  const std::string journal = f.work + "cli-journal.txt";
  std::vector<std::string> args = {VELKARO_CLI_PATH, "rename", "--journal", journal, "--prefix", "g",
                                   "--digits",       "5",      f.files};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Sends the child's standard output to /dev/null.
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  bool ok = true;
  for (auto _ : state) {
    state.PauseTiming();
    MakeFiles(f.files);
    state.ResumeTiming();

    pid_t pid;
    int status = -1;
    // If the spawn fails, status stays -1, so the check below fails.
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) waitpid(pid, &status, 0);

    state.PauseTiming();
    ok = ok && status == 0 && AllRenamed(f.files);
    state.ResumeTiming();
  }
  posix_spawn_file_actions_destroy(&actions);
  if (!ok) state.SkipWithError("velkaro-cli did not rename every file");
}
BENCHMARK(BM_CliRun)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  return velkaro::bench::RunWindowBenchmarks(
      argc, argv, [] { F(); }, [] { F().window.reset(); });
}
