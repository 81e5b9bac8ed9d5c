#include "platform/run_directory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/file_system.h"

namespace velkaro {
namespace {

std::string WithSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder.push_back('/');
  return folder;
}

}  // namespace

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return WithSlash(folder) + name;
}

bool MakeFolders(const std::string& folder) {
  if (folder.empty()) return false;
  std::string path;
  size_t pos = 0;
  while (pos != std::string::npos) {
    pos = folder.find('/', pos + 1);
    path = folder.substr(0, pos);
    if (!path.empty() && mkdir(path.c_str(), 0755) != 0 && errno != EEXIST) return false;
  }
  return IsExistingFolder(folder);
}

std::string RunDirectory() {
  std::string buffer(4096, '\0');
  ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
  if (n <= 0) return "./";
  buffer.resize(static_cast<size_t>(n));
  size_t slash = buffer.rfind('/');
  return slash == std::string::npos ? "./" : buffer.substr(0, slash + 1);
}

std::string ChooseSettingsDirectory(const std::string& runDirectory, const char* override,
                                    const char* xdgConfigHome, const char* home) {
  if (override && *override) {
    std::string dir = WithSlash(override);
    MakeFolders(dir);
    return dir;
  }
  if (access(runDirectory.c_str(), W_OK) == 0) return WithSlash(runDirectory);
  std::string base;
  if (xdgConfigHome && *xdgConfigHome) base = xdgConfigHome;
  else if (home && *home) base = JoinPath(home, ".config");
  else base = "/tmp";
  std::string dir = WithSlash(JoinPath(base, "velkaro"));
  MakeFolders(dir);
  return dir;
}

std::string SettingsDirectory() {
  return ChooseSettingsDirectory(RunDirectory(), std::getenv("VELKARO_SETTINGS_DIR"),
                                 std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

}  // namespace velkaro
