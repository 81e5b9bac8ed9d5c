#include "cli/commands.h"

namespace velkaro::cli {

int RunTags(const std::vector<std::string>& args);
int RunTagWrite(const std::vector<std::string>& args);
int RunTagRemove(const std::vector<std::string>& args);
int RunPreviewCommand(const std::vector<std::string>& args);
int RunRenameCommand(const std::vector<std::string>& args);
int RunUndoCommand(const std::vector<std::string>& args);
int RunTagsFromNames(const std::vector<std::string>& args);
int RunTagConvert(const std::vector<std::string>& args);
const char* TagConvertSynopsis();
const char* TagWriteSynopsis();
const char* PreviewSynopsis();
const char* RenameSynopsis();
const char* UndoSynopsis();

// Each command file defines its entry point; one line per command here.
const std::vector<Command>& Commands() {
  static const std::vector<Command> commands = {
      {"tags",
       "tags [--tsv] [--from CODEPAGE] FILE...\n"
       "                                    both tags of each file (--tsv: one tab-separated line each;\n"
       "                                    --from: how text without an encoding is read, auto by default)",
       RunTags},
      {"tag-write", TagWriteSynopsis(), RunTagWrite},
      {"tag-remove", "tag-remove --v1|--v2 FILE        remove that tag", RunTagRemove},
      {"tags-from-names",
       "tags-from-names --pattern P [--v1] [--v2] [--dry-run] [--recursive] [--from CODEPAGE] PATH...\n"
       "                                    fields read from each name by the MP3 pattern\n"
       "                                    (\"#4 - #1 - #2\"), written into the ID3v2 tag (--v1,\n"
       "                                    --v2: the versions); --dry-run only shows them",
       RunTagsFromNames},
      {"tag-convert", TagConvertSynopsis(), RunTagConvert},
      {"preview", PreviewSynopsis(), RunPreviewCommand},
      {"rename", RenameSynopsis(), RunRenameCommand},
      {"undo", UndoSynopsis(), RunUndoCommand},
  };
  return commands;
}

}  // namespace velkaro::cli
