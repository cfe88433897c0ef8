#include "forms/backends/sdl_dialog.hpp"

#include <SDL.h>
#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <atomic>
#include <mutex>

namespace forms {

namespace {

// Signal handlers and fork hooks belong to the process and take no context:
// whether a dialog is up is known here.
std::atomic<bool>& dialogUp() {
  static std::atomic<bool> up{false};
  return up;
}

extern "C" void endWithTheError(int) { _exit(1); }

// SDL shows the box from a child process (X11) or runs a helper program
// (Wayland) and waits for it: such a child must not stay on the screen once
// this process is gone.
extern "C" void childDiesWithUs() {
  if (dialogUp().load()) prctl(PR_SET_PDEATHSIG, SIGKILL);
}

class SignalsEndTheProcess {
 public:
  SignalsEndTheProcess() {
    static std::once_flag hooked;
    std::call_once(hooked, [] { pthread_atfork(nullptr, nullptr, childDiesWithUs); });
    struct sigaction end{};
    end.sa_handler = endWithTheError;
    sigemptyset(&end.sa_mask);
    sigaction(SIGINT, &end, &oldInt_);
    sigaction(SIGTERM, &end, &oldTerm_);
    dialogUp().store(true);
  }
  ~SignalsEndTheProcess() {
    dialogUp().store(false);
    sigaction(SIGINT, &oldInt_, nullptr);
    sigaction(SIGTERM, &oldTerm_, nullptr);
  }
  SignalsEndTheProcess(const SignalsEndTheProcess&) = delete;
  SignalsEndTheProcess& operator=(const SignalsEndTheProcess&) = delete;

 private:
  struct sigaction oldInt_ {};
  struct sigaction oldTerm_ {};
};

}  // namespace

void showErrorDialog(const std::string& title, const std::string& message, SDL_Window* window) {
  SignalsEndTheProcess whileShown;
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), window);
}

}  // namespace forms
