/*
 * Forks a child that runs a command with its output sent to a log, then follows it by process id
 * until it is reaped. The child sets up its streams and environment between fork and exec, so the
 * parent's own stay untouched. Waiting and destruction both go through exitStatus(), which keeps
 * the first result it collects.
 */
#include "testing/program.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

#include "testing/x_session.hpp"

namespace mftest {

Program::Program(const std::vector<std::string>& command, const std::string& logFile,
                 const EnvironmentChanges& changes) {
  std::vector<char*> argv;
  for (const std::string& a : command) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlives the test
    const int log = open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int null = open("/dev/null", O_RDONLY);
    dup2(null, 0);
    if (log >= 0) {
      dup2(log, 1);
      dup2(log, 2);
    }
    // In a sanitizer build the leak check judges the program at its end,
    // except for what the system's D-Bus library keeps.
    const char* lsan = getenv("LSAN_OPTIONS");
    const std::string leaks = (lsan ? std::string(lsan) + ":" : "") +
                              "print_suppressions=0:suppressions=" MF_LSAN_SUPPRESSIONS;
    setenv("LSAN_OPTIONS", leaks.c_str(), 1);
    // Applied last, so a caller's own LSAN_OPTIONS replaces the value built above.
    for (const auto& [name, value] : changes) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
    execvp(argv[0], argv.data());
    // Reached only when exec fails; the parent then sees exit status 127.
    _exit(127);
  }
}

Program::~Program() {
  if (pid_ > 0 && !exitStatus()) {
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
}

std::optional<int> Program::exitStatus() {
  // A child can be reaped only once, so a stored result is returned without calling waitpid again.
  if (status_ || pid_ <= 0) return status_;
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG) == pid_) status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return status_;
}

std::optional<int> Program::waitForExit(double seconds) {
  pollUntil([&] { return exitStatus().has_value(); }, seconds);
  return exitStatus();
}

}  // namespace mftest
