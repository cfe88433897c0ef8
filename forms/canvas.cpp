/*
 * Sizes a canvas and refills it whole, so no old pixel survives a resize; negative sides become
 * zero.
 */
#include "forms/canvas.hpp"

#include <algorithm>

namespace forms {

Canvas::Canvas(int width, int height, std::uint32_t fill) { resize(width, height, fill); }

void Canvas::resize(int width, int height, std::uint32_t fill) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  pixels_.assign(static_cast<std::size_t>(width_) * height_, fill);
}

}  // namespace forms
