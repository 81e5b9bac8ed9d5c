#pragma once
// A Dialogs that answers from a script, for tests, benchmarks and the
// screenshot tool, which drive the windows without a person.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialogs.h"

namespace velkaro {

// Answers from a script, in order, and remembers every question asked.
class ScriptedDialogs : public Dialogs {
 public:
  struct Shown {
    std::string text;
    std::string title;
    MessageIcon icon;
    MessageButtons buttons;
  };

  std::deque<MessageAnswer> answers;               // default: Ok / Yes
  // Answers to the folder and file dialogs: paths as their bytes on disk.
  std::deque<std::optional<std::string>> folders;  // default: cancel
  std::deque<std::vector<std::string>> fileLists;  // default: cancel
  std::deque<std::optional<FontChoice>> fonts;     // default: cancel
  std::deque<std::optional<uint32_t>> colours;     // default: cancel

  std::vector<Shown> messages;
  std::vector<std::string> folderTitles;
  std::vector<std::string> folderStarts;  // where each folder browser opened
  struct OpenFilesCall {
    std::string title;
    std::string startFolder;
    std::vector<FileFilter> filters;
  };
  std::vector<OpenFilesCall> openFilesCalls;
  int fontCalls = 0;
  int colourCalls = 0;

  MessageAnswer Message(const std::string& text, const std::string& title, MessageIcon icon,
                        MessageButtons buttons) override;
  std::optional<DiskPath> ChooseFolder(const std::string& title, const DiskPath& startFolder) override;
  std::vector<DiskPath> OpenFiles(const std::string& title, const DiskPath& startFolder,
                                     const std::vector<FileFilter>& filters) override;
  std::optional<FontChoice> ChooseFont(const FontChoice& initial) override;
  std::optional<uint32_t> ChooseColour(uint32_t initial) override;
};

}  // namespace velkaro
