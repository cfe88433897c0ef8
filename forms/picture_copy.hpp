#pragma once
// Writing a picture's pixels into a canvas. One routine serves the rectangle
// copy (the per-frame hot path) and the repainting of a box's ground, so both
// turn palette indexes into pixels the same way.
#include <cstdint>

#include "forms/canvas.hpp"
#include "forms/description/picture.hpp"

namespace forms {

// A source rectangle and its destination after clipping to both sides.
struct CopyPlan {
  Rect src;        // inside the picture
  int dx = 0, dy = 0;  // destination of src's top-left corner, inside the canvas
  bool empty() const { return src.empty(); }
  Rect dst() const { return {dx, dy, src.w, src.h}; }
};

// Clips the copy of the w x h rectangle at (sx, sy) of a picture of size
// picW x picH to (dx, dy) on a canvas of size dstW x dstH. Source pixels outside
// the picture and destination pixels outside the canvas drop out; what remains
// keeps its one-for-one pairing. 64-bit arithmetic, so no input can overflow.
CopyPlan planCopy(std::int64_t sx, std::int64_t sy, std::int64_t w, std::int64_t h, int picW, int picH,
                  std::int64_t dx, std::int64_t dy, int dstW, int dstH);

// Writes plan.src of `pic` to plan.dst() of `dst`. The plan must come from
// planCopy for this picture and canvas. Bitmaps are read as packed 4-bit rows;
// an icon's transparent pixels leave the canvas as it was.
void copyPicture(const Picture& pic, const CopyPlan& plan, Canvas& dst);

}  // namespace forms
