// libFuzzer target for the rename journal: LoadJournal over arbitrary file
// contents, then what undo does with a journal that loaded. The journal ends
// with a checksum the fuzzer cannot guess, so each input is also tried with
// its checksum made right. Checked besides not crashing: a loaded journal
// only refers to folders, items and steps it has, and saving it gives a file
// that loads back the same.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "core/rename_list.h"
#include "core/rename_run.h"
#include "core/undo_journal.h"

namespace {

const std::string& Scratch() {
  static const std::string folder = [] {
    std::string pattern = (access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + std::string("/velkaro-fuzz-XXXXXX");
    return std::string(mkdtemp(pattern.data())) + "/";
  }();
  static const bool cleaned = [] {
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(folder, ec);
    });
    return true;
  }();
  (void)cleaned;
  return folder;
}

void Put(const std::string& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The journal's FNV-1a over its head and body, as the writer computes it.
uint64_t Fnv(std::string_view a, std::string_view b) {
  uint64_t h = 0xCBF29CE484222325ull;
  for (std::string_view part : {a, b})
    for (unsigned char c : part) h = (h ^ c) * 0x100000001B3ull;
  return h;
}

// The input with the hex number of its last line ("end\t...") set to the
// checksum of the head (first two lines) and the body (from the fourth line,
// or the fifth after an identity area, to the last); the input unchanged when
// it has not those parts.
std::string WithRightChecksum(std::string_view text) {
  size_t first = text.find('\n');
  size_t second = first == std::string_view::npos ? first : text.find('\n', first + 1);
  size_t third = second == std::string_view::npos ? second : text.find('\n', second + 1);
  if (third != std::string_view::npos && text.substr(third + 1, 7) == "births\t") third = text.find('\n', third + 1);
  if (third == std::string_view::npos || text.size() < 2 || text.back() != '\n') return std::string(text);
  size_t last = text.rfind('\n', text.size() - 2);
  if (last == std::string_view::npos || last < third) return std::string(text);
  std::string_view head = text.substr(0, second + 1);
  std::string_view body = text.substr(third + 1, last - third);
  char sum[32];
  std::snprintf(sum, sizeof sum, "end\t%016llx\n", static_cast<unsigned long long>(Fnv(head, body)));
  return std::string(text.substr(0, last + 1)) + sum;
}

void Check(bool ok) {
  if (!ok) std::abort();
}

bool SameJournal(const velkaro::UndoJournal& a, const velkaro::UndoJournal& b) {
  if (a.folders != b.folders || a.items.size() != b.items.size() || a.steps.size() != b.steps.size()) return false;
  for (size_t i = 0; i < a.items.size(); ++i) {
    const auto &x = a.items[i], &y = b.items[i];
    if (x.folder != y.folder || x.fate != y.fate || a.Before(i) != b.Before(i) || a.After(i) != b.After(i) ||
        a.TempOf(i) != b.TempOf(i))
      return false;
  }
  for (size_t s = 0; s < a.steps.size(); ++s)
    if (a.steps[s].item != b.steps[s].item || a.steps[s].kind != b.steps[s].kind || a.status(s) != b.status(s))
      return false;
  return true;
}

void TryJournal(std::string_view bytes) {
  const std::string path = Scratch() + "rename-journal.txt";
  Put(path, bytes);
  velkaro::UndoJournal journal;
  if (velkaro::LoadJournal(path, journal) != velkaro::JournalLoad::Ok) return;

  for (const auto& item : journal.items) Check(item.folder < journal.folders.size());
  for (size_t s = 0; s < journal.steps.size(); ++s) {
    Check(journal.steps[s].item < journal.items.size());
    journal.StepNames(s);
  }
  for (uint32_t i = 0; i < journal.items.size(); ++i) {
    int last = journal.LastStepOf(i);
    Check(last < static_cast<int>(journal.steps.size()));
  }

  const std::string again = Scratch() + "again.txt";
  if (journal.Save(again)) {
    velkaro::UndoJournal reloaded;
    Check(velkaro::LoadJournal(again, reloaded) == velkaro::JournalLoad::Ok);
    Check(SameJournal(journal, reloaded));
  }

  // Undo with every folder moved into the scratch folder (nothing there to
  // move): the journal's bookkeeping runs, the disk outside stays untouched.
  for (size_t f = 0; f < journal.folders.size(); ++f) journal.folders[f] = velkaro::DiskPath(Scratch() + "none/");
  velkaro::RenameList list;
  velkaro::ReverseRun(list, journal);
  velkaro::WasUndone(journal);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  TryJournal(bytes);
  std::string fixed = WithRightChecksum(bytes);
  if (fixed != bytes) TryJournal(fixed);
  return 0;
}
