// velkaro-cli tag-remove --v1|--v2 FILE: removes that tag; a file without one is left as it is.
#include <iostream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "tags/file_error_text.h"
#include "tags/tag_update.h"

namespace velkaro::cli {

int RunTagRemove(const std::vector<std::string>& args) {
  int version = 0;
  std::vector<std::string> files;
  bool optionsEnded = false;
  for (const std::string& a : args) {
    if (!optionsEnded && (a == "--v1" || a == "--v2")) {
      if (version != 0) return UsageError("tag-remove: give one of --v1 and --v2");
      version = a == "--v1" ? 1 : 2;
    } else if (!optionsEnded && a == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && a.size() > 1 && a[0] == '-') {
      return UsageError("tag-remove: unknown option '" + a + "'");
    } else {
      files.push_back(a);
    }
  }
  if (version == 0) return UsageError("tag-remove: give --v1 or --v2");
  if (files.size() != 1) return UsageError("tag-remove: give exactly one file");
  // The same update as the tag window's "更新" with a group unticked.
  TagUpdateRequest request;
  (version == 1 ? request.id3v1 : request.id3v2) = TagAction::Remove;
  TagUpdateResult result = UpdateFileTags(DiskPath(files[0]), request);
  if (!result.opened) {
    std::cerr << "velkaro-cli: cannot open " << files[0] << " for writing: " << FileErrorText(result.error) << '\n';
    return kSomeFailed;
  }
  if ((version == 1 ? result.id3v1 : result.id3v2) != TagOutcome::Removed) {
    std::cerr << "velkaro-cli: removing the ID3v" << version << " tag of " << files[0]
              << " failed: " << FileErrorText(result.error) << '\n';
    return kSomeFailed;
  }
  return kAllSucceeded;
}

}  // namespace velkaro::cli
