#include <malloc.h>

#include <cstdio>
#include <cstring>
#include <iostream>

#include "cli/commands.h"
#include "platform/run_heap.h"

namespace velkaro::cli {

int UsageError(const std::string& message) {
  std::cerr << "velkaro-cli: " << message << "\nTry 'velkaro-cli --help'.\n";
  return kUsageError;
}

namespace {

void PrintHelp() {
  std::cout << "Usage: velkaro-cli COMMAND [OPTIONS] [--] ARGS...\n"
               "       velkaro-cli --version | --help\n\nCommands:\n";
  for (const Command& c : Commands()) std::cout << "  " << c.synopsis << "\n";
}

}  // namespace
}  // namespace velkaro::cli

int main(int argc, char** argv) {
  using namespace velkaro::cli;
  std::ios::sync_with_stdio(false);
  // A fixed threshold for mapping large blocks on their own. With glibc's
  // sliding one, freeing a big listing array raises it, so the run's later
  // arrays land in the heap among freed space it cannot give back; this way
  // each big array is one mapping, returned whole when it is freed.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  if (argc < 2) return UsageError("no command given");
  std::string name = argv[1];
  // A rename and an undo keep the allocator's own ways: their big arrays are
  // mappings of their own, given back as soon as each is freed, which keeps
  // their peak memory below mmv's. The other commands read and print; their
  // time goes to writing fresh pages.
  if (name != "rename" && name != "undo") velkaro::PrepareHeapForOneRun();
  if (name == "--version") {
    std::cout << "velkaro-cli " << VELKARO_VERSION << "\n";
    return kAllSucceeded;
  }
  if (name == "--help" || name == "-h" || name == "help") {
    PrintHelp();
    return kAllSucceeded;
  }
  for (const Command& c : Commands()) {
    if (name == c.name) return c.run(std::vector<std::string>(argv + 2, argv + argc));
  }
  return UsageError("unknown command '" + name + "'");
}
