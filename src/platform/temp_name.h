#pragma once
// The names this program gives files it writes for a moment beside the
// user's: all ".velkaro-….tmp", so that none can be mistaken for a user's
// file and the leftovers of a killed writer can be recognised.
#include <string>
#include <string_view>

namespace velkaro {

// ".velkaro-<16 hex digits>.tmp", at random (a rename run's cycles, whose
// names are recorded in the journal).
std::string RandomTempName();

// ".velkaro-<pid>-<attempt>-<machine>.tmp": tells which process wrote the
// file, and on which machine (8 hex digits of this boot of this machine and
// this process's pid namespace), so that a process id is asked only where it
// means that process.
std::string ProcessTempName(long pid, int attempt);

struct TempNameWriter {
  long pid = 0;               // 0: not a ProcessTempName
  bool thisMachine = false;   // written under this machine's tag (older names carry none)
};

// Who wrote a file named by ProcessTempName (also the older names without a
// machine tag); pid 0 for any other name, a random temporary name among them.
TempNameWriter WriterOfTempName(std::string_view name);

// The process named by a ProcessTempName, or 0 for any other name.
inline long ProcessOfTempName(std::string_view name) { return WriterOfTempName(name).pid; }

}  // namespace velkaro
