#include "cli/commands.h"

namespace velkaro::cli {

// Each command file defines its entry point; one line per command here.
const std::vector<Command>& Commands() {
  static const std::vector<Command> commands = {};
  return commands;
}

}  // namespace velkaro::cli
