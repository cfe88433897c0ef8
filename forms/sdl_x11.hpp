#pragma once
// What the backend needs to do on X itself, kept apart: Xlib's headers define
// names (Expose, KeyPress, ...) that clash with ours.
struct SDL_Window;

namespace forms {

// Blocks until the connection to the X server that `window` lives on has
// input for Xlib (or Xlib already holds some), or a signal arrives, and returns
// true. Returns false at once when SDL shows the window some other way.
bool waitForX11Input(SDL_Window* window);

}  // namespace forms
