/*
 * Cuts at the last "/": "a/b/c" gives "a/b/" and "c", and a bare name gives an empty folder.
 */
#include "platform/path_split.h"

namespace velkaro {

PathParts SplitPath(std::string_view path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return {{}, path};
  return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

}  // namespace velkaro
