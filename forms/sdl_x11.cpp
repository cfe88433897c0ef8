#include "forms/sdl_x11.hpp"

#include <SDL.h>
#include <SDL_syswm.h>
#include <poll.h>

namespace forms {

bool waitForX11Input(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return false;
  }
  Display* display = info.info.x11.display;
  // Events that an earlier round trip has already read stay in Xlib's queue,
  // where the socket does not show them.
  if (XPending(display) > 0) return true;
  pollfd p{XConnectionNumber(display), POLLIN, 0};
  ::poll(&p, 1, -1);
  return true;
#else
  (void)window;
  return false;
#endif
}

}  // namespace forms
