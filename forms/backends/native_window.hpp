#pragma once
// The window as the display server knows it, asked of SDL once when the
// window is made: the backend keeps it and hands it to the ways its pixels
// take and to the wait on the display's connection.
#include <cstdint>

struct SDL_Window;
struct _XDisplay;  // Xlib's Display
struct wl_display;
struct wl_surface;

namespace forms {

struct NativeWindow {
  enum class Kind : std::uint8_t { Other, X11, Wayland };
  Kind kind = Kind::Other;  // Other: a display SDL drives without telling how
  _XDisplay* x11Display = nullptr;
  unsigned long x11Window = 0;  // an XID
  wl_display* waylandDisplay = nullptr;
  wl_surface* waylandSurface = nullptr;
};

NativeWindow nativeWindowOf(SDL_Window* window);

}  // namespace forms
