// libFuzzer target for config.ini: the settings loader and the key reader and
// writer under it, over arbitrary file contents. Besides not crashing, two
// promises are checked: settings saved over any file load back as they were
// saved, and a value written with IniFile reads back unchanged.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/settings_file.h"
#include "platform/ini_file.h"

namespace {

const std::string& Scratch() {
  static const std::string folder = [] {
    std::string pattern = (access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + std::string("/velkaro-fuzz-XXXXXX");
    std::string dir = mkdtemp(pattern.data());
    return dir + "/";
  }();
  static const bool cleaned = [] {
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(folder, ec);
    });
    return true;
  }();
  (void)cleaned;
  return folder;
}

void Put(const std::string& path, const uint8_t* data, size_t size) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
}

// A value IniFile can hold: one line without surrounding blanks.
std::string ValueFrom(const uint8_t* data, size_t size) {
  std::string v;
  for (size_t i = 0; i < size && v.size() < 64; ++i) {
    char c = static_cast<char>(data[i]);
    if (c != '\n' && c != '\r') v += c;
  }
  while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.erase(0, 1);
  while (!v.empty() && (v.back() == ' ' || v.back() == '\t')) v.pop_back();
  return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = Scratch() + "config.ini";
  Put(path, data, size);
  velkaro::AppSettings loaded = velkaro::LoadSettingsFile(path).settings;

  // Saved over the same file, whatever else it holds: loads back the same.
  if (velkaro::SaveSettingsFile(path, loaded, std::nullopt) && !(velkaro::LoadSettingsFile(path).settings == loaded))
    std::abort();

  // One key written over the original bytes reads back as written.
  Put(path, data, size);
  velkaro::IniFile ini(path);
  std::string value = ValueFrom(data, size);
  ini.Read("Fuzz", "Key", "");
  if (ini.Write("Fuzz", "Key", value) && ini.Read("Fuzz", "Key", "<none>") != value) std::abort();
  return 0;
}
