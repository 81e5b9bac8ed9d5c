/*
 * Turns a parsed command line into the ListArgs that preview, rename and undo work from, and loads
 * the paths into an Application. ListArgsOf checks --journal, expands a "-" operand from standard
 * input, insists on PATH operands where the command takes them and, for the rule commands, builds
 * the rule; every failure prints a usage error and leaves exitCode at kUsageError. BuildList then
 * adds each path, and JournalPathOf picks the journal file.
 */
#include "cli/list_args.h"

#include <iostream>

#include "cli/commands.h"
#include "cli/rule_options.h"
#include "cli/stdin_paths.h"
#include "cli/tag_text_output.h"
#include "core/undo_journal.h"
#include "platform/file_system.h"

namespace velkaro::cli {

std::optional<ListArgs> ListArgsOf(const ParsedArgs& args, int& exitCode) {
  // Set before any check so each nullopt return reports a usage error; a successful return leaves
  // it unchanged.
  exitCode = kUsageError;
  const std::string& command = args.command->name;
  ListArgs out;
  out.paths = args.operands;
  out.format = args.Has("--json") ? RowFormat::Json : RowFormat::Tsv;
  out.recursive = args.Has("--recursive");
  if (const std::string* journal = args.Last("--journal")) {
    // An explicit empty --journal is refused rather than read as the "" that means the default
    // journal.
    if (journal->empty()) {
      UsageError(command, "选项" + Quoted("--journal") + "需要一个文件名");
      return std::nullopt;
    }
    out.journal = *journal;
  }
  if (!ExpandStdinPaths(out.paths, std::cin, args.Has("--null") ? '\0' : '\n')) {
    UsageError(command, Quoted("-") + "（从标准输入读取路径）只能给一次");
    return std::nullopt;
  }
  // Checked after the stdin expansion, so a "-" that yields no lines counts as no PATH; commands
  // whose operands are "" skip this check.
  if (!args.command->operands.empty() && out.paths.empty()) {
    UsageError(command, "没有给出 PATH");
    return std::nullopt;
  }
  if (Includes(kRuleCommands, args.command->id)) {
    // A rename without a rule would renumber every file by the page's start state.
    if (args.command->id == Cmd::Rename && !GivesRule(args)) {
      UsageError(command, "没有给出命名规则的选项（如 --prefix、--rule），未更名任何文件；先用" + Quoted("preview") +
                              "或" + Quoted("rename -n") + "看看新文件名");
      return std::nullopt;
    }
    std::string error;
    auto chosen = RuleOf(args, error);
    if (!chosen) {
      UsageError(command, error);
      return std::nullopt;
    }
    out.rule = *std::move(chosen);
  }
  return out;
}

bool BuildList(Application& app, const std::vector<std::string>& paths, bool recursive) {
  bool allRead = true;
  int unreadable = 0;
  for (const std::string& path : paths) {
    if (IsExistingFile(path) || IsExistingFolder(path)) {
      // Unreadable-folder counts are summed across all paths so one summary line is printed at the
      // end; a missing path is reported at once and the loop goes on with the rest.
      unreadable += app.AddPaths({DiskPath(path)}, recursive).unreadableFolders;
    } else {
      std::cerr << "velkaro-cli: cannot read '" << path << "'\n";
      allRead = false;
    }
  }
  if (unreadable > 0) {
    std::cerr << "velkaro-cli: skipped " << unreadable << (unreadable == 1 ? " folder" : " folders")
              << " that could not be read\n";
    allRead = false;
  }
  return allRead;
}

std::string JournalPathOf(const ListArgs& args) {
  return args.journal.empty() ? DefaultJournalPath() : args.journal;
}

}  // namespace velkaro::cli
