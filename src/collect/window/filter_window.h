#pragma once
// FilterWindow: thins out the list by extension or by contained text.
#include <QDialog>
#include <functional>

#include "collect/filter.h"
#include "platform/dialogs.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

namespace velkaro {

class FilterWindow : public QDialog {
 public:
  // afterRun is called after every run that passed the checks, so that the
  // owner can bring its status bar and toolbar in line with the list.
  FilterWindow(RenameList& list, Dialogs& dialogs, std::function<void()> afterRun, QWidget* parent = nullptr);

  // The inputs of one run as the controls show them now.
  FilterSettings ReadSettings() const;

 private:
  void OnFilterOk();

  RenameList& list_;
  Dialogs& dialogs_;
  std::function<void()> afterRun_;
  QComboBox* operation_;
  QRadioButton* byExtension_;
  QComboBox* extension_;
  QRadioButton* byText_;
  QLineEdit* text_;
  QCheckBox* closeAfter_;
};

}  // namespace velkaro
