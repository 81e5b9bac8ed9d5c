#pragma once
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace velkaro {

// The window program's own options, before any argument is taken as a path:
// "--help" (or "-h") prints how to start it and where its help page is, and
// "--version" its version. Returns the exit code when an option was handled,
// nullopt when the arguments are paths for the list.
std::optional<int> HandleProgramOptions(const std::vector<std::string>& args, const std::string& runDirectory,
                                        std::ostream& out);

}  // namespace velkaro
