#pragma once
// config.ini: three sections, eight keys, GB18030 text.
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

}  // namespace velkaro
