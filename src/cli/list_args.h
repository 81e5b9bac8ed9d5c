#pragma once
// What preview, rename and undo share: their options, the list built from
// PATH arguments, and the lines they print.
#include <optional>
#include <string>
#include <vector>

#include "application/application.h"
#include "cli/parsed_args.h"
#include "cli/row_output.h"
#include "core/rule_choice.h"

namespace velkaro::cli {

struct ListArgs {
  RuleChoice rule;
  std::vector<std::string> paths;
  std::string journal;                // --journal FILE, "" for the default
  RowFormat format = RowFormat::Tsv;  // --json
  bool recursive = false;             // --recursive: folders add their subfolders' files too
};

// The options of preview, rename and undo as parsed by the option table: the
// rule (rename requires a rule option), the journal, and the PATH operands,
// a "-" among them replaced by the paths read from standard input, one a
// line, or NUL-separated with -0/--null. Returns nullopt with exitCode set
// after printing a usage error.
std::optional<ListArgs> ListArgsOf(const ParsedArgs& args, int& exitCode);

// Adds every path in the order given: a file as one item in its own folder,
// a folder as its files in name order. False when some path added nothing
// because it could not be read (told on stderr). With recursive a folder
// adds its whole tree; folders below it that cannot be read are skipped, and
// their count is told on stderr.
bool BuildList(Application& app, const std::vector<std::string>& paths, bool recursive = false);

// The journal a command uses: --journal FILE, or the default one.
std::string JournalPathOf(const ListArgs& args);

// What preview prints, for rename --dry-run too; returns the exit code.
int PrintPreview(const ListArgs& args);

}  // namespace velkaro::cli
