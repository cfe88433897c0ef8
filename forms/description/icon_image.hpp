#pragma once
// An icon picture as straight-alpha pixels, for the places that show it outside
// the window: the window manager's icon and the desktop's.
#include "forms/canvas.hpp"
#include "forms/description/picture.hpp"

namespace forms {

// The icon's pixels as 0xAARRGGBB: its colour where the mask keeps it, fully
// transparent (0) where the mask marks it. An empty canvas for a picture that is
// not an icon.
Canvas iconImage(const Picture& icon);

}  // namespace forms
