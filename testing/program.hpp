#pragma once
// The real program, started as a child process with its output kept in a file.
#include <optional>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace mftest {

// Changes to the child's environment: a variable set to a value, or removed (nullopt).
using EnvironmentChanges = std::vector<std::pair<std::string, std::optional<std::string>>>;

class Program {
 public:
  // Starts `path` with no arguments, in this process's environment with
  // `changes` made; its stdout and stderr go to `logFile`.
  Program(const std::string& path, const std::string& logFile, const EnvironmentChanges& changes = {})
      : Program(std::vector<std::string>{path}, logFile, changes) {}
  // Starts `command` (the program, found on PATH, then its arguments).
  Program(const std::vector<std::string>& command, const std::string& logFile, const EnvironmentChanges& changes);
  // Ends the child if it is still running (SIGKILL, then reaps it).
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // The exit status once the process has ended by exiting; -1 when a signal
  // ended it; nothing while it runs.
  std::optional<int> exitStatus();
  // Polls for the end for up to `seconds`.
  std::optional<int> waitForExit(double seconds);
  bool running() { return !exitStatus().has_value(); }

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
};

}  // namespace mftest
