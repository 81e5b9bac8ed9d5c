#pragma once
// Starts velkaro-cli as its own process, so that a test can kill it at any
// moment, and waits for it.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include <string>
#include <vector>

extern char** environ;

namespace velkaro::test {

inline const std::string kCliPath = VELKARO_BINARY_DIR "/src/cli/velkaro-cli";

// program and args as posix_spawn takes them; they must outlive the result.
inline std::vector<char*> CliArgv(std::string& program, std::vector<std::string>& args) {
  std::vector<char*> argv{program.data()};
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  return argv;
}

// The process, its standard output written to stdoutPath (thrown away by
// default) and its errors thrown away; -1 when it cannot be started.
inline pid_t StartCli(std::vector<std::string> args, const std::string& stdoutPath = "/dev/null") {
  std::string program = kCliPath;
  std::vector<char*> argv = CliArgv(program, args);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  if (posix_spawn(&pid, kCliPath.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// velkaro-cli with args to its end: its exit code, and what it wrote on
// standard output and standard error in out.
inline int RunCliForOutput(std::vector<std::string> args, std::string& out) {
  char name[] = "/tmp/velkaro-cli-output-XXXXXX";
  const int fd = ::mkstemp(name);
  if (fd < 0) return -1;
  std::string program = kCliPath;
  std::vector<char*> argv = CliArgv(program, args);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fd, 1);
  posix_spawn_file_actions_adddup2(&actions, fd, 2);
  pid_t pid = -1;
  int status = -1;
  if (posix_spawn(&pid, kCliPath.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
    ::waitpid(pid, &status, 0);
    status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  out.clear();
  char buffer[4096];
  for (ssize_t n; (n = ::pread(fd, buffer, sizeof buffer, static_cast<off_t>(out.size()))) > 0;) out.append(buffer, n);
  ::close(fd);
  ::unlink(name);
  return status;
}

// The exit code, or -1 when the process was killed.
inline int WaitExit(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace velkaro::test
