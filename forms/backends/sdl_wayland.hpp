#pragma once
// The backend's own dealings with a Wayland compositor, the counterpart of
// sdl_x11.hpp.
#include <optional>
#include <string>

struct SDL_Window;

namespace forms {

// Blocks until the compositor has sent something for the window's connection
// (or events already read wait to be dispatched), a signal arrives, or
// `timeoutMs` pass (-1: no limit), and returns true. Returns false at once when
// SDL shows the window some other way.
bool waitForWaylandInput(SDL_Window* window, int timeoutMs);

// Why the window's connection to the compositor is dead, or nothing while it
// works (and when the window is not on Wayland). SDL reports a lost
// connection as a request to quit.
std::optional<std::string> lostWaylandDisplay(SDL_Window* window);

}  // namespace forms
