#pragma once
#include <string>

namespace velkaro {

// The folder that holds the running program file, ending with "/".
std::string RunDirectory();

// Where config.ini, dir.txt and the rename journal live: the run directory when
// it is writable, otherwise $XDG_CONFIG_HOME/velkaro/ (default ~/.config/velkaro/),
// created on demand. Ends with "/". VELKARO_SETTINGS_DIR overrides both, so
// that tests and scripts can keep their own settings.
std::string SettingsDirectory();

// The same decision for a given run directory and environment values; pure
// apart from the writability test and the creation of the fallback folder.
std::string ChooseSettingsDirectory(const std::string& runDirectory, const char* override,
                                    const char* xdgConfigHome, const char* home);

// Folder + file name, with exactly one "/" between them.
std::string JoinPath(const std::string& folder, const std::string& name);

// Creates folder and its missing parents; true when it exists afterwards.
bool MakeFolders(const std::string& folder);

}  // namespace velkaro
