#pragma once
// config.ini: three sections, eight keys, GB18030 text.
#include <optional>
#include <string>

#include "core/app_settings.h"

namespace velkaro {

// settingsFolder ends with "/".
std::string ConfigPath(const std::string& settingsFolder);

// The settings of the file at path, or the defaults for whatever is missing
// or unreadable (the whole file missing gives every default).
AppSettings LoadSettings(const std::string& path);

// Writes all eight keys; other sections and keys of the file are kept.
// Returns false when the file cannot be written.
bool SaveSettings(const std::string& path, const AppSettings& settings);

// Both parts of the file, read once.
struct SettingsFile {
  AppSettings settings;
  WindowPlace place;
};
SettingsFile LoadSettingsFile(const std::string& path);

// The settings and, when given, the window's place, in one write of the file.
bool SaveSettingsFile(const std::string& path, const AppSettings& settings, const std::optional<WindowPlace>& place);

// Section "窗口" of the same file: the window's place, or known = false when
// the file holds no usable width and height.
WindowPlace LoadWindowPlace(const std::string& path);
// Writes section "窗口"; the rest of the file is kept. False when it cannot be written.
bool SaveWindowPlace(const std::string& path, const WindowPlace& place);

}  // namespace velkaro
