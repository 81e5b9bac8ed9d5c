#include "cli/list_args.h"

#include <iostream>

#include "cli/commands.h"
#include "cli/rule_options.h"
#include "cli/stdin_paths.h"
#include "cli/tag_text_output.h"
#include "core/undo_journal.h"
#include "platform/file_system.h"

namespace velkaro::cli {

std::optional<ListArgs> ParseListArgs(const char* command, const std::vector<std::string>& args,
                                      ListArgsAccepted accepted, int& exitCode) {
  exitCode = kUsageError;
  ListArgs out;
  RuleOptions rule;
  bool optionsEnded = false;
  bool nulSeparated = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (optionsEnded || a.empty() || a[0] != '-' || a == "-") {
      out.paths.push_back(a);
      continue;
    }
    if (a == "--") {
      optionsEnded = true;
      continue;
    }
    if (a == "--json") {
      out.format = RowFormat::Json;
      continue;
    }
    if (accepted.paths && (a == "-0" || a == "--null")) {
      nulSeparated = true;
      continue;
    }
    if (a == "--help") {
      std::cout << "Usage:\n" << ListCommandsHelp();
      exitCode = kAllSucceeded;
      return std::nullopt;
    }
    if (accepted.paths && a == "--recursive") {
      out.recursive = true;
      continue;
    }
    if (accepted.journal && (a == "--journal" || a.rfind("--journal=", 0) == 0)) {
      if (a.size() > 9) {
        out.journal = a.substr(10);
      } else if (i + 1 < args.size()) {
        out.journal = args[++i];
      } else {
        UsageError(std::string(command) + ": option '--journal' needs a value");
        return std::nullopt;
      }
      if (out.journal.empty()) {
        UsageError(std::string(command) + ": option '--journal' needs a file name");
        return std::nullopt;
      }
      continue;
    }
    std::string error;
    if (accepted.rule) {
      RuleOptions::Take taken = rule.TakeOption(args, i, error);
      if (taken == RuleOptions::Take::Taken) continue;
      if (taken == RuleOptions::Take::Bad) {
        UsageError(std::string(command) + ": " + error);
        return std::nullopt;
      }
    }
    UsageError(std::string(command) + ": unknown option '" + a + "'");
    return std::nullopt;
  }
  if (!ExpandStdinPaths(out.paths, std::cin, nulSeparated ? '\0' : '\n')) {
    UsageError(std::string(command) + ": '-' (paths from standard input) given more than once");
    return std::nullopt;
  }
  if (accepted.paths && out.paths.empty()) {
    UsageError(std::string(command) + ": no PATH given");
    return std::nullopt;
  }
  if (!accepted.paths && !out.paths.empty()) {
    UsageError(std::string(command) + ": takes no PATH, got '" + out.paths[0] + "'");
    return std::nullopt;
  }
  if (accepted.rule) {
    std::string error;
    auto chosen = rule.Rule(error);
    if (!chosen) {
      UsageError(std::string(command) + ": " + error);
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

namespace {

const std::string& Notes() {
  static const std::string notes =
      "    PATH: a file is one item; a folder adds the files directly inside it, in name order;\n"
      "    --recursive: a folder adds the files of its subfolders too, each folder's own files\n"
      "    first; links to folders are not followed, unreadable folders are skipped.\n"
      "    '-' reads the paths from standard input, one a line (-0, --null: NUL-separated, as\n"
      "    find -print0 writes them). --json: one JSON object a line (old, new, folder, outcome,\n"
      "    reason); bytes of a name that are not UTF-8 appear as \\xHH, in JSON as \\udcHH.\n"
      "    The closing summary goes to standard error.\n"
      "    --journal FILE: where rename records its moves for undo (default: rename-journal.txt\n"
      "    beside the program, or in ~/.local/state/velkaro/ for an installed copy). '--' ends\n"
      "    the options.\n" +
      RuleOptions::Help();
  return notes;
}

}  // namespace

const char* PreviewSynopsis() {
  return "preview [rule options] [--recursive] [--json] [-0] [--] PATH...\n"
         "                                    old name, tab, new name for each item";
}

const char* RenameSynopsis() {
  return "rename [rule options] [--journal FILE] [--recursive] [--json] [-0] [--] PATH...\n"
         "                                    rename every item: old name, tab, new name, tab, outcome";
}

const char* UndoSynopsis() {
  static const std::string text =
      "undo [--journal FILE] [--json]    reverse the last rename, even one killed part-way\n" + Notes();
  return text.c_str();
}

const char* ListCommandsHelp() {
  static const std::string text =
      std::string("  ") + PreviewSynopsis() + "\n  " + RenameSynopsis() + "\n  " + UndoSynopsis();
  return text.c_str();
}

}  // namespace velkaro::cli
