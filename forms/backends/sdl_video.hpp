#pragma once
// Choosing the display the window goes on: a real one, X11 or Wayland (or the
// drivers that SDL_VIDEODRIVER names), never one of SDL's off-screen drivers,
// which would run the program with nothing to show.
namespace forms {

// Starts SDL's video subsystem on the first display that can be had, and sets
// the way the window's pixels reach it for that driver. Throws
// std::runtime_error("cannot open a display: tried ...") naming each display
// tried and why it could not be had.
void startVideo();

}  // namespace forms
