#pragma once
#include <QUrl>
#include <functional>
#include <string>
#include <vector>

#include "platform/dialogs.h"

namespace velkaro {

// The help page beside the program (the build tree: <run directory>/help/),
// or in the installed data folder found from the program's own folder, or
// where this build installs it. "" when there is none.
std::string FindHelpPage(const std::string& runDirectory);
// The places FindHelpPage tries, in order.
std::vector<std::string> HelpPageCandidates(const std::string& runDirectory);

// Opens a URL in the desktop's browser; tests put their own in its place.
using UrlOpener = std::function<bool(const QUrl&)>;
UrlOpener DesktopUrlOpener();

// "内容(&D)..." and toolbar "帮助": the help page in the desktop's browser.
// A page that is missing or cannot be opened is said in a message box, so
// that the click does not seem to be lost.
void ShowHelp(const std::string& runDirectory, Dialogs& dialogs, const UrlOpener& open);

}  // namespace velkaro
