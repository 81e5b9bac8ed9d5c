/*
 * Makes and reads back the names of temporary files written beside a user's files, each starting
 * ".velkaro-" and ending ".tmp". Random names come from one generator seeded once per process.
 * Process names carry the pid, an attempt number and an 8-hex-digit tag, worked out once from the
 * boot id and the pid namespace. WriterOfTempName parses such a name and tells whether its tag is
 * this machine's, so a pid is looked up only where it names a process here.
 */
#include "platform/temp_name.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <random>

namespace velkaro {
namespace {

constexpr std::string_view kTempPrefix = ".velkaro-", kTempSuffix = ".tmp";

bool AllDigits(std::string_view s) {
  // At most 18 digits keeps the number below 10^18 for atol.
  return !s.empty() && s.size() <= 18 && s.find_first_not_of("0123456789") == std::string_view::npos;
}

bool AllHex(std::string_view s) {
  return s.size() == 8 && s.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// Process ids mean one process only within one boot of one kernel and one
// pid namespace (containers sharing a folder each have their own).
const std::string& MachineTag() {
  static const std::string tag = [] {
    std::string boot;
    std::ifstream("/proc/sys/kernel/random/boot_id") >> boot;
    struct stat ns {};
    ::stat("/proc/self/ns/pid", &ns);
    const size_t hash = std::hash<std::string>{}(boot + "/" + std::to_string(ns.st_ino));
    char buffer[16];
    // Folding the high half onto the low half gives exactly 8 lowercase hex digits, the only form
    // AllHex accepts.
    std::snprintf(buffer, sizeof buffer, "%08x", static_cast<unsigned>(hash ^ (hash >> 32)));
    return std::string(buffer);
  }();
  return tag;
}

}  // namespace

std::string RandomTempName() {
  static std::mt19937_64 generator{std::random_device{}()};
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, ".velkaro-%016llx.tmp", static_cast<unsigned long long>(generator()));
  return buffer;
}

std::string ProcessTempName(long pid, int attempt) {
  return std::string(kTempPrefix) + std::to_string(pid) + "-" + std::to_string(attempt) + "-" + MachineTag() +
         std::string(kTempSuffix);
}

TempNameWriter WriterOfTempName(std::string_view name) {
  if (!name.starts_with(kTempPrefix) || !name.ends_with(kTempSuffix)) return {};
  name = name.substr(kTempPrefix.size(), name.size() - kTempPrefix.size() - kTempSuffix.size());
  // For ".velkaro-123-4-0a1b2c3d.tmp" the pid is "123", the attempt "4" and the tag "0a1b2c3d". A
  // name without the tag gives thisMachine false. A random name has no dash, so it gives pid 0.
  const size_t dash = name.find('-');
  if (dash == std::string_view::npos || !AllDigits(name.substr(0, dash))) return {};
  std::string_view rest = name.substr(dash + 1);
  const size_t second = rest.find('-');
  std::string_view machine;
  if (second != std::string_view::npos) {
    machine = rest.substr(second + 1);
    rest = rest.substr(0, second);
    if (!AllHex(machine)) return {};
  }
  if (!AllDigits(rest)) return {};
  return {std::atol(std::string(name.substr(0, dash)).c_str()), !machine.empty() && machine == MachineTag()};
}

}  // namespace velkaro
