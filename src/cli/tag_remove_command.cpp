// velkaro-cli tag-remove --v1|--v2 FILE: removes that tag; a file without one is left as it is.
#include <iostream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "tags/id3v1.h"
#include "tags/id3v2_writer.h"
#include "tags/tag_file.h"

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
  TagFile file(files[0], OpenMode::ReadWrite);
  bool ok = version == 1 ? RemoveId3v1(file) : RemoveId3v2(file);
  if (!ok) {
    std::cerr << "velkaro-cli: removing the ID3v" << version << " tag of " << files[0] << " failed\n";
    return kSomeFailed;
  }
  return kAllSucceeded;
}

}  // namespace velkaro::cli
