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

// ".velkaro-<pid>-<attempt>.tmp": tells which process wrote the file.
std::string ProcessTempName(long pid, int attempt);

// The process named by a ProcessTempName, or 0 for any other name (a random
// temporary name among them).
long ProcessOfTempName(std::string_view name);

}  // namespace velkaro
