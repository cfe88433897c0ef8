#pragma once
// Where a window opens on a screen.
#include "forms/canvas.hpp"

namespace forms {

// The top-left corner for a window `w` × `h` centred on `usable` (the part of
// the screen that the window manager leaves to windows). On a screen too small
// for it the window keeps its size and moves right or down until its top-left
// corner, with the caption and the controls near it, lies on the screen.
// Returned as a Rect of the window's size.
Rect centredOn(Rect usable, int w, int h);

}  // namespace forms
