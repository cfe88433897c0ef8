/*
 * Fills and copies rectangles of 32-bit pixels row by row, clipping first so that no row is
 * touched outside its view.
 */
#include "forms/pixel_view.hpp"

#include <algorithm>
#include <cstring>

namespace forms {

void fillPixels(const PixelView& target, Rect r, std::uint32_t pixel) {
  r = r.intersect(target.bounds());
  for (int y = r.y; y < r.bottom(); ++y) std::fill_n(target.row(y) + r.x, r.w, pixel);
}

void blitPixels(const PixelView& target, const ConstPixelView& src, Rect srcRect, int dx, int dy) {
  // Clip against the source, then move the same amount on the target's side.
  const Rect s = srcRect.intersect(src.bounds());
  // With srcRect.x = -3 and dx = 5, s.x is 0 and dx becomes 8.
  dx += s.x - srcRect.x;
  dy += s.y - srcRect.y;
  const Rect d = Rect{dx, dy, s.w, s.h}.intersect(target.bounds());
  if (d.empty()) return;
  const int sx = s.x + (d.x - dx), sy = s.y + (d.y - dy);
  for (int y = 0; y < d.h; ++y) {
    // memcpy needs source and target rows that do not overlap.
    std::memcpy(target.row(d.y + y) + d.x, src.row(sy + y) + sx, static_cast<std::size_t>(d.w) * sizeof(std::uint32_t));
  }
}

}  // namespace forms
