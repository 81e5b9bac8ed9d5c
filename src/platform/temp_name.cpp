#include "platform/temp_name.h"

#include <cstdio>
#include <cstdlib>
#include <random>

namespace velkaro {
namespace {

constexpr std::string_view kTempPrefix = ".velkaro-", kTempSuffix = ".tmp";

bool AllDigits(std::string_view s) {
  return !s.empty() && s.size() <= 18 && s.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

std::string RandomTempName() {
  static std::mt19937_64 generator{std::random_device{}()};
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, ".velkaro-%016llx.tmp", static_cast<unsigned long long>(generator()));
  return buffer;
}

std::string ProcessTempName(long pid, int attempt) {
  return std::string(kTempPrefix) + std::to_string(pid) + "-" + std::to_string(attempt) + std::string(kTempSuffix);
}

long ProcessOfTempName(std::string_view name) {
  if (!name.starts_with(kTempPrefix) || !name.ends_with(kTempSuffix)) return 0;
  name = name.substr(kTempPrefix.size(), name.size() - kTempPrefix.size() - kTempSuffix.size());
  size_t dash = name.find('-');
  if (dash == std::string_view::npos || !AllDigits(name.substr(0, dash)) || !AllDigits(name.substr(dash + 1))) return 0;
  return std::atol(std::string(name.substr(0, dash)).c_str());
}

}  // namespace velkaro
