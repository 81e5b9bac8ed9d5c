#pragma once
#include <QDialog>
#include <cstdint>
#include <functional>
#include <string>

#include "core/app_settings.h"
#include "platform/dialogs.h"

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace velkaro {

// "设置": preview options, list colours and list font, and how tag text
// without an encoding is read. Nothing reaches the
// settings record before 应用 or 确定; both store the window's values and
// call applySettings, which pushes them into the main window.
class SettingsWindow : public QDialog {
 public:
  SettingsWindow(AppSettings& settings, Dialogs& dialogs, std::function<void()> applySettings,
                 QWidget* parent = nullptr);

 private:
  void Build();
  void Fill();
  void EnableState();
  void Defaults();
  void Store();
  // Enables 应用 exactly while what Store would write differs from the record.
  void ApplyEnable();
  AppSettings Pending() const;

  void OnCountTextChanged();
  void OnChooseColour(uint32_t& colour, QPushButton* picker);
  void OnFont();
  void OnApply();
  void OnOk();
  void ShowColour(QPushButton* picker, uint32_t colour);

  AppSettings& settings_;
  Dialogs& dialogs_;
  std::function<void()> applySettings_;

  QCheckBox* automaticPreview_ = nullptr;
  QRadioButton* previewSome_ = nullptr;
  QSpinBox* previewCount_ = nullptr;
  QRadioButton* previewAll_ = nullptr;
  QPushButton* backgroundPicker_ = nullptr;
  QPushButton* textPicker_ = nullptr;
  QPushButton* fontButton_ = nullptr;
  QPushButton* applyButton_ = nullptr;
  QComboBox* tagTextCodePage_ = nullptr;

  // The colour pickers' values and the font dialog's state between openings.
  uint32_t background_ = 0;
  uint32_t text_ = 0;
  FontChoice font_;
  // Set after the count box's first text change, which is Fill's own.
  bool countChanged_ = false;
};

}  // namespace velkaro
