#include "cli/commands.h"

namespace velkaro::cli {

int RunTags(const std::vector<std::string>& args);

// Each command file defines its entry point; one line per command here.
const std::vector<Command>& Commands() {
  static const std::vector<Command> commands = {
      {"tags", "tags [--tsv] FILE...             both tags of each file (--tsv: one tab-separated line each)", RunTags},
  };
  return commands;
}

}  // namespace velkaro::cli
