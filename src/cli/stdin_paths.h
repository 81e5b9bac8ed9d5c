#pragma once
// A PATH of "-": the paths come from standard input, as a pipe from find or
// ls gives them. A file really named "-" is reached as "./-".
#include <istream>
#include <string>
#include <vector>

namespace velkaro::cli {

// The paths of a list, one per separator ('\n' or '\0'); empty entries are
// skipped, a last entry without its separator is kept.
std::vector<std::string> ReadPathList(std::istream& in, char separator);

// Replaces a "-" among paths by the paths read from in, in its place. False
// when "-" is there more than once (standard input can be read only once).
bool ExpandStdinPaths(std::vector<std::string>& paths, std::istream& in, char separator);

}  // namespace velkaro::cli
