// Starts Velkaro: the main window, with the files and folders given as
// arguments already in the list (as a file manager's "Open with" passes them).
#include <QApplication>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/qt_dialogs.h"
#include "platform/run_directory.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  velkaro::QtDialogs dialogs;
  velkaro::MainWindow window(dialogs, velkaro::SettingsDirectory());
  dialogs.setParent(&window);
  // The arguments are file-system bytes: taken from argv as they stand.
  std::vector<std::string> paths;
  for (int i = 1; i < argc; ++i) paths.emplace_back(argv[i]);
  if (!paths.empty()) window.AddGivenPaths(paths);
  window.show();
  return app.exec();
}
