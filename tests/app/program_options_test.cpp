/*
 * Tests HandleProgramOptions, which takes the arguments, the program's run folder and an output
 * stream. It returns an exit code when it handles an option itself, and nullopt when the arguments
 * are left as paths for the list.
 */
#include "app/program_options.h"

#include <filesystem>
#include <sstream>

#include <gtest/gtest.h>

#include "app/help.h"
#include "support/temp_folder.h"

namespace velkaro {
namespace {

using test::TempFolder;

TEST(ProgramOptions, HelpNamesTheHelpPageFoundFromTheProgramsFolder) {
  TempFolder run;
  std::filesystem::create_directories(run / "help");
  // Write returns the page's full path, which the help text must contain.
  std::string page = run.Write("help/index.html", "<html></html>");
  for (const char* option : {"--help", "-h"}) {
    std::ostringstream out;
    EXPECT_EQ(HandleProgramOptions({option}, run.path(), out), 0);
    EXPECT_NE(out.str().find("velkaro ["), std::string::npos) << out.str();
    EXPECT_NE(out.str().find(page), std::string::npos) << out.str();
  }
}

TEST(ProgramOptions, HelpSaysSoWhenThereIsNoPage) {
  TempFolder run;
  // FindHelpPage may find a page outside this empty run folder, so the test is skipped where one
  // is installed.
  if (!FindHelpPage(run.path()).empty()) GTEST_SKIP() << "a help page is installed on this machine";
  std::ostringstream out;
  EXPECT_EQ(HandleProgramOptions({"--help"}, run.path(), out), 0);
  EXPECT_NE(out.str().find("没有找到"), std::string::npos) << out.str();
}

TEST(ProgramOptions, VersionPrintsTheVersion) {
  std::ostringstream out;
  EXPECT_EQ(HandleProgramOptions({"--version"}, "/nonexistent/", out), 0);
  EXPECT_EQ(out.str().rfind("Velkaro 2.", 0), 0u) << out.str();
}

TEST(ProgramOptions, EverythingElseIsPathsForTheList) {
  // Only a lone exact option is handled: no arguments, paths, an option followed by a path, and a
  // longer word that begins with an option all return nullopt and print nothing.
  std::vector<std::vector<std::string>> cases = {{}, {"a.mp3"}, {"--help", "a.mp3"}, {"/music/"}, {"--helpme"}};
  for (const auto& args : cases) {
    std::ostringstream out;
    EXPECT_EQ(HandleProgramOptions(args, "/nonexistent/", out), std::nullopt);
    EXPECT_TRUE(out.str().empty());
  }
}

}  // namespace
}  // namespace velkaro
