/*
 * Finds the help page by trying a fixed list of candidate paths in order, then opens the first one
 * that exists through an opener the caller supplies. ShowHelp runs FindHelpPage over
 * HelpPageCandidates. If no page exists, or the opener returns false, it shows an exclamation box
 * instead of doing nothing. DesktopUrlOpener wraps QDesktopServices::openUrl in the UrlOpener
 * form.
 */
#include "app/help.h"

#include <QDesktopServices>
#include <filesystem>

#include "platform/codepage.h"
#include "platform/file_system.h"
#include "platform/run_directory.h"
#include "platform/window/qt_text.h"

namespace velkaro {

// The order decides which copy wins: the run directory's own help folder first, then the folder
// found from the binary directory, then the installed location. The two macro paths are joined
// exactly as the build gives them.
std::vector<std::string> HelpPageCandidates(const std::string& runDirectory) {
  return {
      JoinPath(runDirectory, "help/index.html"),
      JoinPath(JoinPath(runDirectory, VELKARO_HELP_FROM_BINDIR), "index.html"),
      JoinPath(VELKARO_HELP_INSTALLED, "index.html"),
  };
}

std::string FindHelpPage(const std::string& runDirectory) {
  for (const std::string& page : HelpPageCandidates(runDirectory)) {
    // Only the first existing candidate counts, and it comes back lexically normalised, so
    // "a/./b/../help/index.html" is returned as "a/help/index.html".
    if (IsExistingFile(page)) return std::filesystem::path(page).lexically_normal().string();
  }
  // An empty string is the "not found" signal that ShowHelp tests for.
  return std::string();
}

UrlOpener DesktopUrlOpener() {
  return [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

void ShowHelp(const std::string& runDirectory, Dialogs& dialogs, const UrlOpener& open) {
  std::string page = FindHelpPage(runDirectory);
  if (page.empty()) {
    dialogs.Message(Gb("没有找到帮助页面。请重新安装 Velkaro。"), "Velkaro", MessageIcon::Exclamation,
                    MessageButtons::Ok);
    return;
  }
  // The same DiskPath-to-QString conversion builds both the file URL and the message text, so a
  // failure box shows the exact path that was tried.
  if (!open(QUrl::fromLocalFile(PathToQString(DiskPath(page))))) {
    dialogs.Message(Gb("无法打开帮助页面：\n") + FromQString(PathToQString(DiskPath(page))), "Velkaro",
                    MessageIcon::Exclamation, MessageButtons::Ok);
  }
}

}  // namespace velkaro
