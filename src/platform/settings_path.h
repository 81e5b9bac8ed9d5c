#pragma once
// Whether a settings file's path may be written: the settings are written
// over whatever the path holds, so a path that holds something else (a
// folder, a link, a device, a pipe, a file of other contents) is left alone.
#include <string>

namespace velkaro {

// What a settings path holds that the program must not write over.
enum class SettingsPathProblem {
  None,      // nothing there, an empty file, or a file of this kind
  NotAFile,  // a folder, a link, a device, a pipe or a socket
  NotOurs,   // a file with other contents (a song, a text): writing would replace it
};

enum class SettingsKind {
  Ini,      // lines of "[section]", "key=value" and ";" comments (config.ini)
  OneLine,  // a folder in its first line, "" or "/..." or "D:\..." (dir.txt); later lines are not read
};

// Asked before a settings file is read or written; never opens a pipe or a device.
SettingsPathProblem CheckSettingsPath(const std::string& path, SettingsKind kind);

}  // namespace velkaro
