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
  // Filters the list with the settings of one run that passed the checks;
  // the owner then brings its status bar and toolbar in line with the list.
  using FilterRun = std::function<FilterResult(const FilterSettings&)>;
  FilterWindow(FilterRun run, Dialogs& dialogs, QWidget* parent = nullptr);

  // The inputs of one run as the controls show them now.
  FilterSettings ReadSettings() const;

 private:
  void OnFilterOk();

  FilterRun run_;
  Dialogs& dialogs_;
  QComboBox* operation_;
  QRadioButton* byExtension_;
  QComboBox* extension_;
  QRadioButton* byText_;
  QLineEdit* text_;
  QCheckBox* closeAfter_;
};

}  // namespace velkaro
