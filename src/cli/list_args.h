#pragma once
// What preview, rename and undo share: their options, the list built from
// PATH arguments, and the lines they print.
#include <optional>
#include <string>
#include <vector>

#include "cli/row_output.h"
#include "application/application.h"
#include "core/rule_choice.h"

namespace velkaro::cli {

struct ListArgs {
  RuleChoice rule;
  std::vector<std::string> paths;
  std::string journal;                // --journal FILE, "" for the default
  RowFormat format = RowFormat::Tsv;  // --json
  bool recursive = false;             // --recursive: folders add their subfolders' files too
};

// What a command accepts besides --json and --help.
struct ListArgsAccepted {
  bool rule = false;     // the rule options, one rule required
  bool journal = false;  // --journal FILE
  bool paths = false;    // PATH..., at least one, with -0/--null and --recursive
};

// Parses "[rule options] [--journal FILE] [--json] [-0] [--] PATH..."; each
// part only where accepted. A PATH of "-" stands for the paths read from
// standard input, one a line, or NUL-separated with -0/--null. Returns nullopt
// with the exit code set after printing a usage error (or the help, for "--help").
std::optional<ListArgs> ParseListArgs(const char* command, const std::vector<std::string>& args,
                                      ListArgsAccepted accepted, int& exitCode);

// Adds every path in the order given: a file as one item in its own folder,
// a folder as its files in name order. False when some path added nothing
// because it could not be read (told on stderr). With recursive a folder
// adds its whole tree; folders below it that cannot be read are skipped, and
// their count is told on stderr.
bool BuildList(Application& app, const std::vector<std::string>& paths, bool recursive = false);

// The journal a command uses: --journal FILE, or the default one.
std::string JournalPathOf(const ListArgs& args);

// The lines of --help for preview, rename and undo; the undo's carries the
// notes and the rule options.
const char* PreviewSynopsis();
const char* RenameSynopsis();
const char* UndoSynopsis();
const char* ListCommandsHelp();

}  // namespace velkaro::cli
