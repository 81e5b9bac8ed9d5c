#pragma once
// A path cut at its last "/": the folder (with its "/", or "" for a bare
// name) and the name after it.
#include <string_view>

namespace velkaro {

struct PathParts {
  std::string_view folder;  // ends with "/", or empty
  std::string_view name;
};

PathParts SplitPath(std::string_view path);

}  // namespace velkaro
