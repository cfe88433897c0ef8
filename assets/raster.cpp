/*
 * Draws into an image of palette indices: stroke sets stamp's square pen down along a line, and
 * stamp and drawGlyph paint through set, which drops pixels outside the image.
 */
#include "assets/raster.hpp"

#include <algorithm>
#include <cmath>

namespace assets {

IndexImage::IndexImage(int width, int height, std::uint8_t colour)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), colour) {}

void IndexImage::set(int x, int y, std::uint8_t colour) {
  if (contains(x, y)) {
    pixels_[index(x, y)] = colour;
  }
}

void stamp(IndexImage& image, MapPoint p, int size, std::uint8_t colour) {
  const double half = size / 2.0;
  // For p.x = 10 and size 3 this is ceil(8.5) = 9, so columns 9, 10 and 11 are painted.
  const int left = static_cast<int>(std::ceil(p.x - half));
  const int top = static_cast<int>(std::ceil(p.y - half));
  for (int y = top; y < top + size; ++y) {
    for (int x = left; x < left + size; ++x) {
      image.set(x, y, colour);
    }
  }
}

void stroke(IndexImage& image, MapPoint a, MapPoint b, int size, std::uint8_t colour) {
  // Quarter-pixel steps leave no gap between the pen's positions.
  const double length = std::hypot(b.x - a.x, b.y - a.y);
  // At least one step, so that a line of no length still stamps its point and t is never divided
  // by zero.
  const int steps = std::max(1, static_cast<int>(std::ceil(length * 4.0)));
  for (int i = 0; i <= steps; ++i) {
    const double t = static_cast<double>(i) / steps;
    stamp(image, {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}, size, colour);
  }
}

void drawGlyph(IndexImage& image, Glyph glyph, int left, int top, std::uint8_t colour) {
  for (std::size_t r = 0; r < glyph.size(); ++r) {
    for (std::size_t c = 0; c < glyph[r].size(); ++c) {
      if (glyph[r][c] == '#') {
        image.set(left + static_cast<int>(c), top + static_cast<int>(r), colour);
      }
    }
  }
}

}  // namespace assets
