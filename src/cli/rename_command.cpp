// velkaro-cli rename [rule options] [--journal FILE] PATH...: renames in list
// order, one row per item as its move happens, then the totals on stderr; the
// journal makes it undoable. -n/--dry-run prints what preview prints.
#include <unistd.h>

#include <iostream>
#include <optional>
#include <vector>

#include "cli/commands.h"
#include "cli/list_args.h"
#include "cli/progress_line.h"
#include "cli/row_output.h"
#include "platform/codepage.h"
#include "platform/run_directory.h"
#include "platform/run_heap.h"

namespace velkaro::cli {
namespace {

// Prints the run's rows in list order as they get their outcomes: a row goes
// out once it and every row above it are done, which in a run without chains
// or swaps is as its move happens.
class RowsAsTheyFinish {
 public:
  RowsAsTheyFinish(const Application& app, RowFormat format, bool folderColumn)
      : app_(app), rows_(format, folderColumn) {
    rows_.Stream();
    ok_ = *Gb18030ToUtf8(RunStatusText(RunStatus::Renamed));
    failed_ = *Gb18030ToUtf8(RunStatusText(RunStatus::RenameFailed));
    skipped_ = "未改名";
  }

  void Finished(int row) {
    if (done_.empty()) {
      // The first row: the list has its final count now.
      done_.assign(app_.list().count(), false);
      progress_.emplace(app_.list().count(), ::isatty(STDERR_FILENO) == 1);
    }
    done_[row] = true;
    progress_->Done();
    while (next_ < done_.size() && done_[next_]) Print(static_cast<int>(next_++));
  }

  // The rows never reported (none, when the run went through).
  void Rest() {
    for (int r = static_cast<int>(next_); r < app_.list().count(); ++r) Print(r);
    next_ = app_.list().count();
    if (progress_) progress_->Clear();
  }

  void Summary(const std::string& gb) { rows_.Summary(gb); }

 private:
  void Print(int r) {
    const RenameList& list = app_.list();
    const RenameItem& item = list.item(r);
    const bool renamed = item.status == RunStatus::Renamed;
    const bool own = item.trouble == NameTrouble::OwnFile;  // left alone: neither renamed nor failed
    const bool why = !renamed && item.trouble != NameTrouble::None;
    const std::string reason = why ? Gb18030ToUtf8(NameTroubleText(item.trouble, item.systemError)).value_or("") : "";
    const std::string_view before = app_.journal().Before(r);  // the journal keeps each row's name before the run
    if (!reason.empty() && !own) {
      if (progress_) progress_->Clear();
      std::cerr << "velkaro-cli: " << TsvName(before) << ": " << reason << '\n';
    }
    NewNameOnDisk(item.newName, newDisk_);
    rows_.Add({before, newDisk_, list.folders()[item.folder].disk.view(),
               renamed ? "renamed" : own ? "skipped" : "failed", renamed ? ok_ : own ? skipped_ : failed_, reason,
               why ? NameTroubleCode(item.trouble, item.systemError) : ""});
  }

  const Application& app_;
  RowWriter rows_;
  std::optional<ProgressLine> progress_;
  std::vector<bool> done_;
  size_t next_ = 0;
  std::string ok_, failed_, skipped_, newDisk_;
};

}  // namespace

int RunRenameCommand(const ParsedArgs& parsed) {
  int exitCode = 0;
  auto args = ListArgsOf(parsed, exitCode);
  if (!args) return exitCode;
  if (parsed.Has("--dry-run")) return PrintPreview(*args);
  // A run of some thousand files spends a good share of its time in the
  // kernel's faults on fresh 4 KB pages, which 2 MB pages save. A large run
  // keeps the small pages: its big arrays, each given back whole when freed,
  // keep its peak memory low. Folders of under 1 MB of entries hold some
  // 40,000 short names or 12,000 long ones.
  constexpr uint64_t kSmallRunEntryBytes = uint64_t{1} << 20;
  if (!args->recursive && FolderEntryBytes(args->paths) < kSmallRunEntryBytes) PrepareHeapForOneRun();
  const std::string journalPath = JournalPathOf(*args);
  Application app({.journalPath = journalPath, .use = ListUse::RunOnce, .otherSettingsFolder = SettingsDirectory()});
  const bool allRead = BuildList(app, args->paths, args->recursive);

  RowsAsTheyFinish rows(app, args->format, args->recursive);
  RunFeedback feedback;
  feedback.rowFinished = [&rows](int row) { rows.Finished(row); };
  const RenameOutcome outcome = app.Rename(args->rule, feedback);
  const RunResult& result = outcome.run;
  if (result.journalBusy) {
    std::cerr << "velkaro-cli: rename: " << *Gb18030ToUtf8(outcome.report.text) << " (" << journalPath << ")\n";
    return kSomeFailed;
  }
  if (result.journalRefused != JournalPathProblem::None) {
    std::cerr << "velkaro-cli rename: " << *Gb18030ToUtf8(outcome.report.text) << " (" << journalPath << ")\n";
    return kUsageError;
  }
  if (!result.started) {
    std::cerr << "velkaro-cli: rename: cannot write the journal '" << journalPath << "'; nothing was renamed\n";
    return kSomeFailed;
  }
  rows.Rest();
  rows.Summary(outcome.report.text);
  return allRead && result.successes == result.count ? kAllSucceeded : kSomeFailed;
}

}  // namespace velkaro::cli
