// Starts Velkaro: the main window, with the files and folders given as
// arguments already in the list (as a file manager's "Open with" passes them).
#include <QApplication>
#include <iostream>
#include <string>
#include <vector>

#include "app/app_icon.h"
#include "app/main_window.h"
#include "app/program_options.h"
#include "app/qt_chinese.h"
#include "app/qt_dialogs.h"
#include "core/undo_journal.h"
#include "platform/run_directory.h"

int main(int argc, char** argv) {
  // --help and --version need no display.
  if (auto exitCode = velkaro::HandleProgramOptions({argv + 1, argv + argc}, velkaro::RunDirectory(), std::cout))
    return *exitCode;

  QApplication app(argc, argv);
  app.setWindowIcon(velkaro::AppIcon());
  app.setDesktopFileName("io.github.velkaro.velkaro");
  // What Qt left of the arguments are paths, file-system bytes taken as they stand.
  std::vector<velkaro::DiskPath> args(argv + 1, argv + argc);
  velkaro::LoadQtChineseTexts();
  velkaro::QtDialogs dialogs;
  // An installed copy keeps its journal in the user's state folder, apart from the settings.
  velkaro::MainWindow window(dialogs, velkaro::ApplicationOptions{velkaro::SettingsDirectory(),
                                                                  velkaro::DefaultJournalPath(),
                                                                  velkaro::ListUse::Window});
  dialogs.setParent(&window);
  if (!args.empty()) window.AddGivenPaths(args);
  window.show();
  return app.exec();
}
