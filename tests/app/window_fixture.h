#pragma once
// A main window over a fresh settings folder, with scripted dialogs.
#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QTableView>

#include <memory>

#include "app/main_window.h"
#include "app/rename_list_model.h"
#include "platform/codepage.h"
#include "platform/window/qt_text.h"
#include "support/list_of.h"
#include "support/temp_folder.h"
#include "support/scripted_dialogs.h"

namespace velkaro::test {

class WindowTest : public ::testing::Test {
 protected:
  // Written before the window opens, when a test needs a config.ini.
  virtual void WriteConfig() {}

  void SetUp() override {
    WriteConfig();
    window = std::make_unique<MainWindow>(dialogs, settings.path());
  }

  MainWindow& w() { return *window; }

  template <class T = QWidget>
  T* Find(const char* name) {
    T* found = window->findChild<T*>(QString::fromUtf8(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  QLineEdit* Box(const char* name) { return Find<QLineEdit>(name); }

  // The text of a cell of the list, as shown.
  QString Cell(int row, int column) { return window->model()->index(row, column).data(Qt::DisplayRole).toString(); }
  // The whole folder of a row, as the "路径" cell's tooltip gives it (the
  // cell starts at the folder every row shares).
  QString FullFolder(int row) {
    return window->model()->index(row, RenameListModel::Folder).data(Qt::ToolTipRole).toString();
  }
  // n files named p0<ext>, p1<ext>, … (p0 again on a second call) in a
  // folder of their own, appended to the list.
  void Fill(int n, const std::string& ext = ".jpg") {
    std::vector<FileOnDisk> files;
    for (int i = 0; i < n; ++i) {
      const std::string name = "p" + std::to_string(filled++) + ext;
      photos.Write(name, name);
      files.push_back(test::FileAt(photos.path(), name));
    }
    window->AppendItems(files);
  }
  // Renames the listed files once with the page's rule, so that "撤消" is on.
  void RenameOnce() {
    window->OnRenameCommand();
    dialogs.messages.clear();
  }
  void AutoPreview(bool on) { window->app().settings().automaticPreview = on ? 1 : 0; }

  TempFolder settings;
  TempFolder photos;
  int filled = 0;
  ScriptedDialogs dialogs;
  std::unique_ptr<MainWindow> window;
};

}  // namespace velkaro::test
