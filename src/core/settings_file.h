#pragma once
// config.ini: four sections, nine keys, GB18030 text; and section "窗口",
// the window's place. Read once at start and written once at the end.
#include <optional>
#include <string>

#include "core/app_settings.h"

namespace velkaro {

// settingsFolder ends with "/".
std::string ConfigPath(const std::string& settingsFolder);

// Both parts of the file at path, read once: the settings, the defaults for
// whatever is missing or unreadable (the whole file missing gives every
// default); and the window's place, known = false when the file holds no
// usable width and height.
struct SettingsFile {
  AppSettings settings;
  WindowPlace place;
};
SettingsFile LoadSettingsFile(const std::string& path);

// Writes all nine keys and, when given, section "窗口", in one write of the
// file; other sections and keys are kept. False when it cannot be written, or
// when path holds something else (settings_path.h), which is then left alone
// (and read as no file).
bool SaveSettingsFile(const std::string& path, const AppSettings& settings, const std::optional<WindowPlace>& place);

// Why the settings could not be written to path, in words for the user (GB18030).
std::string SettingsUnsavedText(const std::string& path);

}  // namespace velkaro
