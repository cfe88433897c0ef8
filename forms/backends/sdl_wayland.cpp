#include "forms/backends/sdl_wayland.hpp"

#include <SDL.h>
#include <SDL_syswm.h>
#include <poll.h>
#include <wayland-client.h>

#include <cerrno>

namespace forms {

namespace {

wl_display* waylandDisplay(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_WAYLAND)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_WAYLAND) {
    return nullptr;
  }
  return info.info.wl.display;
#else
  (void)window;
  return nullptr;
#endif
}

}  // namespace

bool waitForWaylandInput(SDL_Window* window, int timeoutMs) {
  wl_display* display = waylandDisplay(window);
  if (display == nullptr) return false;
  // Events already read into the queue wait for SDL's next pump to dispatch
  // them: nothing to wait for.
  if (wl_display_prepare_read(display) != 0) return true;
  // What SDL asked the compositor for must reach it, or the answer never comes.
  wl_display_flush(display);
  pollfd p{wl_display_get_fd(display), POLLIN, 0};
  // A hang-up is read too: the read then marks the connection as failed, which
  // SDL's next pump sees.
  if (::poll(&p, 1, timeoutMs) > 0) {
    wl_display_read_events(display);
  } else {
    wl_display_cancel_read(display);
  }
  return true;
}

std::optional<std::string> lostWaylandDisplay(SDL_Window* window) {
  wl_display* display = waylandDisplay(window);
  if (display == nullptr) return std::nullopt;
  const int error = wl_display_get_error(display);
  if (error == 0) return std::nullopt;
  if (error == EPROTO) return std::string("the Wayland compositor reported a protocol error");
  return std::string("the connection to the Wayland compositor broke");
}

}  // namespace forms
