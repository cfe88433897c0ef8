#pragma once
// The backend's own dealings with a Wayland compositor, the counterpart of
// sdl_x11.hpp.
#include <optional>
#include <string>

struct wl_display;

namespace forms {

// Blocks until the compositor has sent something on the connection (or events
// already read wait to be dispatched), a signal arrives, or `timeoutMs` pass
// (-1: no limit).
void waitForWaylandInput(wl_display* display, int timeoutMs);

// Why the connection to the compositor is dead, or nothing while it works.
// SDL reports a lost connection as a request to quit.
std::optional<std::string> lostWaylandDisplay(wl_display* display);

}  // namespace forms
