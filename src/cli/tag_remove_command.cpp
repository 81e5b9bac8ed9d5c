// velkaro-cli tag-remove --v1|--v2 FILE: removes that tag; a file without one is left as it is.
#include <iostream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/parsed_args.h"
#include "cli/tag_text_output.h"
#include "tags/file_error_text.h"
#include "tags/save_backup.h"
#include "tags/tag_update.h"

namespace velkaro::cli {

int RunTagRemove(const ParsedArgs& args) {
  const int version = TagVersionOf(args);
  if (version == 0) return kUsageError;
  const std::vector<std::string>& files = args.operands;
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
              << " failed: " << SaveErrorText(files[0], files[0], result.error) << '\n';
    return kSomeFailed;
  }
  return kAllSucceeded;
}

}  // namespace velkaro::cli
