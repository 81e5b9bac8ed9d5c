/*
 * Tests how the help page is found and opened. FindHelpPage looks for the page relative to a run
 * directory, and ShowHelp hands its file URL to a UrlOpener or reports a problem through the
 * dialogs. FakeBrowser's opener records each URL it gets and returns works, and ScriptedDialogs
 * records each message shown. The cases cover a page found and opened, a browser that fails, a
 * missing page, and the page the build puts beside the program.
 */
#include "app/help.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "platform/window/qt_text.h"
#include "support/temp_folder.h"
#include "support/scripted_dialogs.h"

namespace velkaro {
namespace {

using test::TempFolder;

// Opens nothing; remembers what it was asked to open.
struct FakeBrowser {
  std::vector<QUrl> opened;
  bool works = true;
  UrlOpener Opener() {
    return [this](const QUrl& url) {
      opened.push_back(url);
      return works;
    };
  }
};

// True when any path that HelpPageCandidates lists for the directory exists; the missing-page test
// skips in that case.
bool AnyInstalledPage(const std::string& runDirectory) {
  for (const std::string& page : HelpPageCandidates(runDirectory)) {
    if (std::filesystem::exists(page)) return true;
  }
  return false;
}

TEST(Help, ThePageBesideTheProgramOpensInTheBrowser) {
  TempFolder run;
  std::filesystem::create_directories(run / "help");
  std::string page = run.Write("help/index.html", "<html></html>");
  EXPECT_EQ(FindHelpPage(run.path()), page);

  ScriptedDialogs dialogs;
  FakeBrowser browser;
  ShowHelp(run.path(), dialogs, browser.Opener());
  ASSERT_EQ(browser.opened.size(), 1u);
  EXPECT_EQ(browser.opened[0], QUrl::fromLocalFile(PathToQString(DiskPath(page))));
  // Opening succeeded, so no message was shown.
  EXPECT_TRUE(dialogs.messages.empty());

  // Every press opens the page again.
  ShowHelp(run.path(), dialogs, browser.Opener());
  EXPECT_EQ(browser.opened.size(), 2u);
}

TEST(Help, APageTheBrowserCannotOpenIsSaid) {
  TempFolder run;
  std::filesystem::create_directories(run / "help");
  run.Write("help/index.html", "<html></html>");
  ScriptedDialogs dialogs;
  FakeBrowser browser;
  browser.works = false;
  ShowHelp(run.path(), dialogs, browser.Opener());
  ASSERT_EQ(dialogs.messages.size(), 1u);
  // A false return from the opener leads to exactly one message, titled Velkaro.
  EXPECT_EQ(dialogs.messages[0].title, "Velkaro");
}

TEST(Help, AMissingPageIsSaidAndNothingIsOpened) {
  TempFolder run;
  if (AnyInstalledPage(run.path())) GTEST_SKIP() << "a help page is installed on this machine";
  EXPECT_EQ(FindHelpPage(run.path()), "");
  ScriptedDialogs dialogs;
  FakeBrowser browser;
  ShowHelp(run.path(), dialogs, browser.Opener());
  EXPECT_TRUE(browser.opened.empty());
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].buttons, MessageButtons::Ok);
}

TEST(Help, TheBuildTreeHasItsPageBesideTheProgram) {
  std::string page = std::string(VELKARO_BINARY_DIR) + "/src/app/help/index.html";
  ASSERT_TRUE(std::filesystem::exists(page)) << page;
  // The run directory is given with a trailing slash, and FindHelpPage still returns the same page
  // path.
  EXPECT_EQ(FindHelpPage(std::string(VELKARO_BINARY_DIR) + "/src/app/"), page);
}

}  // namespace
}  // namespace velkaro
