#include <malloc.h>

#include <cstdio>
#include <cstring>
#include <iostream>

#include "cli/commands.h"
#include "cli/parsed_args.h"
#include "platform/run_heap.h"

int main(int argc, char** argv) {
  using namespace velkaro::cli;
  std::ios::sync_with_stdio(false);
  // A fixed threshold for mapping large blocks on their own. With glibc's
  // sliding one, freeing a big listing array raises it, so the run's later
  // arrays land in the heap among freed space it cannot give back; this way
  // each big array is one mapping, returned whole when it is freed.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  if (argc < 2) return UsageError("", "没有给出命令");
  const std::string name = argv[1];
  if (name == "--version" || name == "-V") {
    std::cout << "velkaro-cli " << VELKARO_VERSION << "\n";
    return kAllSucceeded;
  }
  if (name == "--help" || name == "-h" || name == "help") {
    std::cout << TopHelp();
    return kAllSucceeded;
  }
  // The build's generators: the manual page (with its date) and the completion.
  // They check the tables first, so that a clash added to them stops the build.
  if (name == "--print-man" || name == "--print-bash-completion") {
    const std::vector<std::string> problems = TableProblems();
    for (const std::string& p : problems) std::cerr << "velkaro-cli: option table: " << p << '\n';
    if (!problems.empty()) return kSomeFailed;
  }
  if (name == "--print-man") {
    std::cout << ManPage(argc > 2 ? argv[2] : "");
    return kAllSucceeded;
  }
  if (name == "--print-bash-completion") {
    std::cout << BashCompletion();
    return kAllSucceeded;
  }
  if (const CommandSpec* command = CommandNamed(name)) {
    // A rename and an undo keep the allocator's own ways: their big arrays are
    // mappings of their own, given back as soon as each is freed, which keeps
    // their peak memory below mmv's (a small rename decides for itself). The
    // other commands read and print; their time goes to writing fresh pages.
    if (name != "rename" && name != "undo") velkaro::PrepareHeapForOneRun();
    int exitCode = kUsageError;
    std::optional<ParsedArgs> args = ParseArgs(*command, std::vector<std::string>(argv + 2, argv + argc), exitCode);
    return args ? command->run(*args) : exitCode;
  }
  if (name.size() > 1 && name[0] == '-') return UsageError("", "未知选项" + Quoted(name));
  return UsageError("", "未知命令" + Quoted(name));
}
