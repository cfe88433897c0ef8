#pragma once
// What the backend needs to do on X itself, kept apart: Xlib's headers define
// names (Expose, KeyPress, ...) that clash with ours.
#include <memory>
#include <string>

struct _XDisplay;  // Xlib's Display

namespace forms {

// Blocks until the connection to the X server has input for Xlib (or Xlib
// already holds some), or a signal arrives.
void waitForX11Input(_XDisplay* display);

// While it lives, a broken connection to the X server, or an X error that SDL
// does not handle itself (the window destroyed by another client, say), ends
// the process with status 1 and the one line "<program>: lost the display:
// ...". Made before SDL opens its connection, so that SDL's own handler passes
// errors on to it; Xlib's handlers from before are put back when it ends
// (after SDL has closed its connection). Process-wide: see process_wide.hpp.
class LostX11Display {
 public:
  explicit LostX11Display(const std::string& programName);
  ~LostX11Display();
  LostX11Display(const LostX11Display&) = delete;
  LostX11Display& operator=(const LostX11Display&) = delete;

 private:
  struct Previous;
  std::unique_ptr<Previous> previous_;
};

// Where the X screen's default visual is a colour-mapped one (8-bit
// PseudoColor), asks SDL to make its windows on a TrueColor visual of the same
// screen instead: SDL cannot make a window surface in colour-mapped pixels.
// Leaves a visual chosen through SDL_VIDEO_X11_WINDOW_VISUALID alone.
void preferTrueColourVisual();

}  // namespace forms
