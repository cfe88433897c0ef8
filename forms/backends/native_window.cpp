/*
 * Asks SDL for the X11 or Wayland handles behind a window, giving a default NativeWindow for a
 * null window, a failed query or another display system.
 */
#include "forms/backends/native_window.hpp"

#include <SDL.h>
#include <SDL_syswm.h>

namespace forms {

NativeWindow nativeWindowOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL checks this version before filling the struct, so it must be set first.
  SDL_VERSION(&info.version);
  if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE) return {};
  switch (info.subsystem) {
#if defined(SDL_VIDEO_DRIVER_X11)
    case SDL_SYSWM_X11:
      return {NativeWindow::Kind::X11, info.info.x11.display, info.info.x11.window, nullptr, nullptr};
#endif
#if defined(SDL_VIDEO_DRIVER_WAYLAND)
    case SDL_SYSWM_WAYLAND:
      return {NativeWindow::Kind::Wayland, nullptr, 0, info.info.wl.display, info.info.wl.surface};
#endif
    default:
      return {};
  }
}

}  // namespace forms
