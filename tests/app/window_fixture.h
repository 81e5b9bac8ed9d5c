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
  void Fill(int n, const std::string& ext = ".jpg") {
    std::vector<FileOnDisk> files;
    for (int i = 0; i < n; ++i) files.push_back(test::FileAt("/photos/", "p" + std::to_string(i) + ext));
    window->AppendItems(files);
  }
  void AutoPreview(bool on) { window->settings().automaticPreview = on ? 1 : 0; }

  TempFolder settings;
  ScriptedDialogs dialogs;
  std::unique_ptr<MainWindow> window;
};

}  // namespace velkaro::test
