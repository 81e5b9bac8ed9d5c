#pragma once
// Every message box and file, folder, font and colour dialog of the program
// goes through this interface, so that tests can answer them. Texts are
// program texts (GB18030); paths are the exact bytes of the file system.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "text/text_types.h"

namespace velkaro {

enum class MessageIcon { Information, Exclamation, Error, Question, None };
enum class MessageButtons { Ok, YesNo, OkCancel, YesNoCancel };
enum class MessageAnswer { Ok, Yes, No, Cancel };

// The title of every box that asks before it acts.
inline std::string QuestionTitle() { return Gb("询问："); }

struct FontChoice {
  std::string name;  // GB18030
  int size = 10;
  bool bold = false;
  bool italic = false;
};

// One of the open-file dialog's filters: a label and its name patterns ("*.mp3").
struct FileFilter {
  std::string label;
  std::vector<std::string> patterns;
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;

  virtual MessageAnswer Message(const std::string& text, const std::string& title, MessageIcon icon,
                                MessageButtons buttons) = 0;
  // A folder path ending with "/", or nullopt when cancelled; the browser
  // opens in startFolder ("" for the desktop's choice).
  virtual std::optional<DiskPath> ChooseFolder(const std::string& title, const DiskPath& startFolder) = 0;
  // The picked files as full paths; empty when cancelled.
  virtual std::vector<DiskPath> OpenFiles(const std::string& title, const DiskPath& startFolder,
                                          const std::vector<FileFilter>& filters) = 0;
  virtual std::optional<FontChoice> ChooseFont(const FontChoice& initial) = 0;
  // Colours as 0x00BBGGRR values, the settings file's form.
  virtual std::optional<uint32_t> ChooseColour(uint32_t initial) = 0;
};

}  // namespace velkaro
