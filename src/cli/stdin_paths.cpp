/*
 * Expands a "-" operand into paths read from a stream: ReadPathList splits the stream on the
 * separator, and ExpandStdinPaths splices that list in where the dash stood.
 */
#include "cli/stdin_paths.h"

#include <algorithm>

namespace velkaro::cli {

std::vector<std::string> ReadPathList(std::istream& in, char separator) {
  std::vector<std::string> paths;
  std::string path;
  while (std::getline(in, path, separator))
    if (!path.empty()) paths.push_back(std::move(path));
  return paths;
}

bool ExpandStdinPaths(std::vector<std::string>& paths, std::istream& in, char separator) {
  auto dash = std::find(paths.begin(), paths.end(), "-");
  if (dash == paths.end()) return true;
  // A second "-" is refused before anything is read, so the stream and the paths stay untouched.
  if (std::find(dash + 1, paths.end(), "-") != paths.end()) return false;
  std::vector<std::string> read = ReadPathList(in, separator);
  size_t at = static_cast<size_t>(dash - paths.begin());
  paths.erase(paths.begin() + static_cast<long>(at));
  paths.insert(paths.begin() + static_cast<long>(at), read.begin(), read.end());
  return true;
}

}  // namespace velkaro::cli
