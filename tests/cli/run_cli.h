#pragma once
// Runs velkaro-cli (or another program) the way a script would, for tests.
#include <sys/wait.h>
#include <unistd.h>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

namespace velkaro::test {

inline const std::string kCli = VELKARO_BINARY_DIR "/src/cli/velkaro-cli";

struct Ran {
  int exitCode = -1;
  std::string out;  // standard output (and error, when asked)
};

// Runs a shell command line; arguments must be quoted by the caller (see Quote).
inline Ran RunShell(const std::string& command) {
  Ran ran;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return ran;
  std::array<char, 4096> buffer;
  size_t n;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) ran.out.append(buffer.data(), n);
  int status = ::pclose(pipe);
  ran.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return ran;
}

// One shell word.
inline std::string Quote(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

inline Ran RunCli(const std::string& quotedArgs) { return RunShell(Quote(kCli) + " " + quotedArgs + " 2>&1"); }

// Standard output and standard error apart, with the given bytes as standard input.
struct RanApart {
  int exitCode = -1;
  std::string out, err;
};

inline RanApart RunCliApart(const std::string& quotedArgs, const std::string& input = "") {
  char inPath[] = "/tmp/velkaro-cli-in-XXXXXX", errPath[] = "/tmp/velkaro-cli-err-XXXXXX";
  ::close(::mkstemp(inPath));
  ::close(::mkstemp(errPath));
  std::ofstream(inPath, std::ios::binary) << input;
  Ran ran = RunShell(Quote(kCli) + " " + quotedArgs + " <" + Quote(inPath) + " 2>" + Quote(errPath));
  std::ifstream err(errPath, std::ios::binary);
  RanApart apart{ran.exitCode, ran.out, std::string(std::istreambuf_iterator<char>(err), {})};
  std::remove(inPath);
  std::remove(errPath);
  return apart;
}

// The peer tools the tag files are checked against.
inline const std::string kPython = "/usr/bin/python3";
inline bool HasTool(const std::string& name) { return RunShell("command -v " + name + " >/dev/null 2>&1").exitCode == 0; }
inline bool HasMutagen() { return RunShell(kPython + " -c 'import mutagen' 2>/dev/null").exitCode == 0; }

// The "key=value" lines of a command's output (a peer tool's reading).
inline std::map<std::string, std::string> KeyValues(const std::string& out) {
  std::map<std::string, std::string> values;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    const size_t eq = line.find('=');
    if (eq != std::string::npos) values[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return values;
}

}  // namespace velkaro::test
