#pragma once
#include <string>

namespace velkaro {

// The folder that holds the running program file, ending with "/".
std::string RunDirectory();

// True for a copy installed under a prefix: its folder is a "bin/" (such as
// /usr/bin or ~/.local/bin), or the program may not write there. Such a copy
// keeps its files in the user's own folders; a build tree or an unpacked
// portable copy keeps them beside itself.
bool IsInstalledCopy(const std::string& runDirectory);

// What decides the settings folders, read from the environment by
// SettingsDirectory() and given directly by tests. Null or empty means unset.
struct PlaceEnvironment {
  const char* override = nullptr;    // VELKARO_SETTINGS_DIR: every file there
  const char* configHome = nullptr;  // XDG_CONFIG_HOME
  const char* stateHome = nullptr;   // XDG_STATE_HOME
  const char* home = nullptr;        // HOME, else the user's home from the password database
  std::string tempRoot = "/tmp";     // last resort, for a private folder of this user
};

struct SettingsPlaces {
  std::string settings;  // config.ini and dir.txt; ends with "/"
  std::string journal;   // rename-journal.txt; ends with "/"
  std::string note;      // set when nothing will outlive this run; told once on stderr
};

// The decision, pure apart from testing and creating folders. An installed
// copy uses $XDG_CONFIG_HOME/velkaro/ (default ~/.config/velkaro/) for its
// settings and $XDG_STATE_HOME/velkaro/ (default ~/.local/state/velkaro/)
// for its journal, so the window and velkaro-cli of one install share one
// journal. Never a folder another user could have made.
SettingsPlaces ChooseSettingsPlaces(const std::string& runDirectory, const PlaceEnvironment& env);

// This program's places, chosen once.
const SettingsPlaces& CurrentSettingsPlaces();
std::string SettingsDirectory();  // CurrentSettingsPlaces().settings
std::string JournalDirectory();   // CurrentSettingsPlaces().journal

// Folder + file name, with exactly one "/" between them.
std::string JoinPath(const std::string& folder, const std::string& name);

// Creates folder and its missing parents; true when it exists afterwards.
bool MakeFolders(const std::string& folder);

// Creates folder with mode 0700 when missing; true when it is then a real
// folder (not a link) owned by this user that no one else may enter.
bool IsPrivateFolder(const std::string& folder);

}  // namespace velkaro
