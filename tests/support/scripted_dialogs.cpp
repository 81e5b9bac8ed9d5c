/*
 * Implements the scripted answers: each call first records what was asked in the public log
 * fields, then takes the next answer from its own queue, or a default when that queue is empty.
 * Each dialog kind has its own queue, so a test scripts only the ones its code path reaches.
 */
#include "support/scripted_dialogs.h"

namespace velkaro {
namespace {

// Moves out and pops the front answer, or returns the fallback and leaves an empty queue alone, so
// running past the end of a script does not fail.
template <typename T>
T TakeOr(std::deque<T>& queue, T fallback) {
  if (queue.empty()) return fallback;
  T value = std::move(queue.front());
  queue.pop_front();
  return value;
}

}  // namespace

MessageAnswer ScriptedDialogs::Message(const std::string& text, const std::string& title, MessageIcon icon,
                                       MessageButtons buttons) {
  messages.push_back({text, title, icon, buttons});
  // Questions with Yes among their buttons default to Yes, others to Ok; for example, YesNoCancel
  // with nothing scripted returns Yes.
  const bool yes = buttons == MessageButtons::YesNo || buttons == MessageButtons::YesNoCancel;
  MessageAnswer fallback = yes ? MessageAnswer::Yes : MessageAnswer::Ok;
  return TakeOr(answers, fallback);
}

std::optional<DiskPath> ScriptedDialogs::ChooseFolder(const std::string& title, const DiskPath& startFolder) {
  folderTitles.push_back(title);
  folderStarts.push_back(startFolder.bytes());
  // An empty queue and a scripted nullopt both act as a cancelled browser.
  std::optional<std::string> folder = TakeOr<std::optional<std::string>>(folders, std::nullopt);
  if (!folder) return std::nullopt;
  return DiskPath(std::move(*folder));
}

std::vector<DiskPath> ScriptedDialogs::OpenFiles(const std::string& title, const DiskPath& startFolder,
                                                 const std::vector<FileFilter>& filters) {
  openFilesCalls.push_back({title, startFolder.bytes(), filters});
  std::vector<DiskPath> picked;
  // An empty list, scripted or by default, picks no files, as a cancelled dialog does.
  for (std::string& path : TakeOr<std::vector<std::string>>(fileLists, {})) picked.emplace_back(std::move(path));
  return picked;
}

std::optional<FontChoice> ScriptedDialogs::ChooseFont(const FontChoice&) {
  ++fontCalls;
  return TakeOr<std::optional<FontChoice>>(fonts, std::nullopt);
}

std::optional<uint32_t> ScriptedDialogs::ChooseColour(uint32_t) {
  ++colourCalls;
  return TakeOr<std::optional<uint32_t>>(colours, std::nullopt);
}

}  // namespace velkaro
