#include "tests/app/wayland_session.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "testing/x_session.hpp"

namespace mftest {

Weston::Weston(const std::string& xDisplay, const std::string& logFile) {
  char dir[] = "/tmp/mf-wayland-XXXXXX";
  if (mkdtemp(dir) == nullptr) throw std::runtime_error("mkdtemp failed");  // made with mode 0700
  runtimeDir_ = dir;
  // No panel: its launcher in the top-left corner opens a terminal over the
  // window when a click lands there. No locking and no fades: what the tests
  // read from the screen is the clients' pictures as they stand.
  const std::string config = runtimeDir_ + "/weston.ini";
  std::ofstream(config) << "[shell]\npanel-position=none\nlocking=false\n"
                           "startup-animation=none\nclose-animation=none\n";
  // No idle time: the shell would otherwise blank and lock the screen after
  // five minutes without input.
  weston_ = std::make_unique<Program>(
      std::vector<std::string>{"weston", "--backend=x11-backend.so", "--config=" + config, "--socket=" + socket_,
                               "--width=1200", "--height=900", "--idle-time=0"},
      logFile,
      EnvironmentChanges{{"DISPLAY", xDisplay}, {"XDG_RUNTIME_DIR", runtimeDir_}, {"WAYLAND_DISPLAY", std::nullopt}});
  const std::filesystem::path path = std::filesystem::path(runtimeDir_) / socket_;
  if (!pollUntil([&] { return std::filesystem::exists(path) || !weston_->running(); }, 60, 0.1) ||
      !weston_->running()) {
    stop();
    throw std::runtime_error("weston did not start (see " + logFile + ")");
  }
}

Weston::~Weston() { stop(); }

void Weston::stop() {
  weston_.reset();  // ends it before its folder goes
  std::error_code ignored;
  std::filesystem::remove_all(runtimeDir_, ignored);
}

}  // namespace mftest
