/*
 * Decides where this program keeps its settings and its journal. The order is:
 * VELKARO_SETTINGS_DIR when set, the program's own folder for a copy that is not installed, then
 * per-user folders under the XDG config and state bases (defaults under the home folder), and last
 * a private folder in the temporary root. CurrentSettingsPlaces reads the environment once into a
 * function-local static, so the choice, and its note on stderr, happen once per process. Every
 * place it returns ends with "/". JoinPath, MakeFolders and IsPrivateFolder make and check the
 * folders the choice needs.
 */
#include "platform/run_directory.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <iostream>

#include "platform/file_system.h"
#include "platform/path_split.h"

namespace velkaro {
namespace {

std::string WithSlash(std::string folder) {
  // Adds a slash only when one is missing: "a" gives "a/", "a/" stays, "" gives "/".
  if (folder.empty() || folder.back() != '/') folder.push_back('/');
  return folder;
}

// The XDG base folder rules: a relative value is to be ignored.
bool IsUsableBase(const char* value) { return value && value[0] == '/'; }

// base/velkaro/, created (0700 for the new folder) with its missing parents.
std::string UserFolder(const std::string& base) {
  // The base and its parents get 0755; only the velkaro folder itself is made 0700.
  if (!MakeFolders(base)) return "";
  std::string dir = WithSlash(JoinPath(base, "velkaro"));
  // EEXIST is accepted, so a folder left by an earlier run is used again.
  if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return "";
  // "" tells the caller to fall back, here when the name is not a folder or cannot be written.
  if (!IsExistingFolder(dir) || access(dir.c_str(), W_OK) != 0) return "";
  return dir;
}

std::string HomeFolder(const char* home) {
  // HOME wins when absolute; otherwise the password database entry of the effective user is used.
  if (IsUsableBase(home)) return home;
  if (const passwd* pw = getpwuid(geteuid()); pw && IsUsableBase(pw->pw_dir)) return pw->pw_dir;
  return "";
}

// When no folder of the user's can be had: a folder of this user in the
// temporary root, checked to be its own; failing that, a fresh one for this
// run alone.
SettingsPlaces LastResort(const std::string& tempRoot) {
  // For effective uid 1000 and root /tmp this is "/tmp/velkaro-1000/".
  std::string own = WithSlash(JoinPath(tempRoot, "velkaro-" + std::to_string(geteuid())));
  SettingsPlaces places;
  if (IsPrivateFolder(own)) {
    places.settings = places.journal = own;
    return places;
  }
  std::string pattern = JoinPath(tempRoot, "velkaro-XXXXXX");
  // mkdtemp rewrites the XXXXXX in pattern in place and creates a 0700 folder under that unique
  // name.
  if (mkdtemp(pattern.data())) {
    places.settings = places.journal = WithSlash(pattern);
    places.note =
        "velkaro: no folder of yours can hold the settings; they are kept in " + places.settings + " for this run only";
  } else {
    places.settings = places.journal = "/nonexistent/";
    places.note = "velkaro: no folder can hold the settings; they are kept in memory for this run only";
  }
  return places;
}

}  // namespace

// An empty folder yields the bare name, with no leading slash.
std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return WithSlash(folder) + name;
}

bool MakeFolders(const std::string& folder) {
  if (folder.empty()) return false;
  std::string path;
  size_t pos = 0;
  while (pos != std::string::npos) {
    // The search starts past position 0, so a leading "/" makes no empty prefix: "/a/b" makes
    // "/a", then "/a/b" (find gives npos and substr takes the rest), which ends the loop.
    pos = folder.find('/', pos + 1);
    path = folder.substr(0, pos);
    if (!path.empty() && mkdir(path.c_str(), 0755) != 0 && errno != EEXIST) return false;
  }
  // Needed because EEXIST is also returned when a plain file holds the name.
  return IsExistingFolder(folder);
}

bool IsPrivateFolder(const std::string& folder) {
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat st {};
  // lstat does not follow a link, so a link to a folder fails S_ISDIR below.
  if (lstat(folder.c_str(), &st) != 0) return false;
  // The 077 bits are the group and other permissions; any of them set rejects the folder.
  return S_ISDIR(st.st_mode) && st.st_uid == geteuid() && (st.st_mode & 077) == 0;
}

std::string RunDirectory() {
  std::string buffer(4096, '\0');
  // readlink writes no NUL and returns the length, which sets the size below; on failure the
  // current directory stands in.
  ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
  if (n <= 0) return "./";
  buffer.resize(static_cast<size_t>(n));
  const std::string_view folder = SplitPath(buffer).folder;
  return folder.empty() ? "./" : std::string(folder);
}

bool IsInstalledCopy(const std::string& runDirectory) {
  std::string dir = WithSlash(runDirectory);
  // "/usr/bin/" ends with "/bin/" and counts; "/opt/sbin/" ends with "sbin/" and does not.
  bool inBin = dir == "/bin/" || (dir.size() >= 5 && dir.compare(dir.size() - 5, 5, "/bin/") == 0);
  return inBin || access(dir.c_str(), W_OK) != 0;
}

SettingsPlaces ChooseSettingsPlaces(const std::string& runDirectory, const PlaceEnvironment& env) {
  SettingsPlaces places;
  // An empty override counts as unset, as for a null one.
  if (env.override && *env.override) {
    places.settings = places.journal = WithSlash(env.override);
    MakeFolders(places.settings);
    return places;
  }
  if (!IsInstalledCopy(runDirectory)) {
    places.settings = places.journal = WithSlash(runDirectory);
    return places;
  }
  std::string home = HomeFolder(env.home);
  // The XDG value is used only when absolute; else the default under home; "" when there is no
  // home either.
  std::string configBase = IsUsableBase(env.configHome) ? env.configHome
                           : home.empty()               ? ""
                                                        : JoinPath(home, ".config");
  std::string stateBase = IsUsableBase(env.stateHome) ? env.stateHome
                          : home.empty()              ? ""
                                                      : JoinPath(home, ".local/state");
  places.settings = configBase.empty() ? "" : UserFolder(configBase);
  places.journal = stateBase.empty() ? "" : UserFolder(stateBase);
  // LastResort is asked only when a user folder is missing, and it fills only the missing place;
  // its note may be empty when the per-user temp folder was usable.
  if (places.settings.empty() || places.journal.empty()) {
    SettingsPlaces fallback = LastResort(env.tempRoot);
    if (places.settings.empty()) places.settings = fallback.settings;
    if (places.journal.empty()) places.journal = fallback.journal;
    places.note = fallback.note;
  }
  return places;
}

const SettingsPlaces& CurrentSettingsPlaces() {
  static const SettingsPlaces places = [] {
    PlaceEnvironment env;
    env.override = std::getenv("VELKARO_SETTINGS_DIR");
    env.configHome = std::getenv("XDG_CONFIG_HOME");
    env.stateHome = std::getenv("XDG_STATE_HOME");
    env.home = std::getenv("HOME");
    // A relative or unset TMPDIR leaves the default "/tmp".
    if (const char* tmp = std::getenv("TMPDIR"); IsUsableBase(tmp)) env.tempRoot = tmp;
    SettingsPlaces chosen = ChooseSettingsPlaces(RunDirectory(), env);
    if (!chosen.note.empty()) std::cerr << chosen.note << '\n';
    return chosen;
  }();
  return places;
}

std::string SettingsDirectory() { return CurrentSettingsPlaces().settings; }

std::string JournalDirectory() { return CurrentSettingsPlaces().journal; }

}  // namespace velkaro
