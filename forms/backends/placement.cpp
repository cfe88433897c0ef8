/*
 * Centres a window's size within a usable area.
 */
#include "forms/backends/placement.hpp"

#include <algorithm>

namespace forms {

Rect centredOn(Rect usable, int w, int h) {
  const int x = usable.x + (usable.w - w) / 2;
  const int y = usable.y + (usable.h - h) / 2;
  // In 800 usable pixels from 0, a width of 1000 gives -100, raised to 0.
  return {std::max(x, usable.x), std::max(y, usable.y), w, h};
}

}  // namespace forms
