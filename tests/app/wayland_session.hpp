#pragma once
// A private Wayland compositor for the tests: weston in a window of a private
// X server (its X11 backend; its headless one offers no seat, without which
// SDL cannot run). Its output is read back from the X server, and the input
// sent there with xdotool reaches the Wayland clients.
#include <memory>
#include <string>

#include "testing/program.hpp"

namespace mftest {

class Weston {
 public:
  // Starts weston on the X display `xDisplay` with a socket of its own in a
  // private runtime folder (mode 0700), and waits for the socket.
  Weston(const std::string& xDisplay, const std::string& logFile);
  ~Weston();
  Weston(const Weston&) = delete;
  Weston& operator=(const Weston&) = delete;

  // What a client needs in its environment: WAYLAND_DISPLAY and XDG_RUNTIME_DIR.
  const std::string& socket() const { return socket_; }
  const std::string& runtimeDir() const { return runtimeDir_; }
  // Kills the compositor at once (SIGKILL), as a crash would.
  void kill() { weston_.reset(); }

 private:
  void stop();

  std::unique_ptr<Program> weston_;
  std::string socket_ = "mf-test";
  std::string runtimeDir_;
};

}  // namespace mftest
