#include "forms/canvas.hpp"

#include <algorithm>
#include <cstring>

namespace forms {

Rect Rect::intersect(const Rect& o) const {
  const int l = std::max(x, o.x), t = std::max(y, o.y);
  const int r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
  if (r <= l || b <= t) return {};
  return {l, t, r - l, b - t};
}

Rect Rect::unite(const Rect& o) const {
  if (empty()) return o;
  if (o.empty()) return *this;
  const int l = std::min(x, o.x), t = std::min(y, o.y);
  const int r = std::max(right(), o.right()), b = std::max(bottom(), o.bottom());
  return {l, t, r - l, b - t};
}

Canvas::Canvas(int width, int height, std::uint32_t fill) { resize(width, height, fill); }

void Canvas::resize(int width, int height, std::uint32_t fill) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  pixels_.assign(static_cast<std::size_t>(width_) * height_, fill);
}

void Canvas::fill(Rect r, std::uint32_t pixel) {
  r = r.intersect(bounds());
  for (int y = r.y; y < r.bottom(); ++y) std::fill_n(row(y) + r.x, r.w, pixel);
}

void Canvas::blit(const Canvas& src, Rect srcRect, int dx, int dy) {
  // Clip against the source, then move the same amount on the destination side.
  Rect s = srcRect.intersect(src.bounds());
  dx += s.x - srcRect.x;
  dy += s.y - srcRect.y;
  Rect d = Rect{dx, dy, s.w, s.h}.intersect(bounds());
  if (d.empty()) return;
  const int sx = s.x + (d.x - dx), sy = s.y + (d.y - dy);
  for (int y = 0; y < d.h; ++y) {
    std::memcpy(row(d.y + y) + d.x, src.row(sy + y) + sx, static_cast<std::size_t>(d.w) * sizeof(std::uint32_t));
  }
}

}  // namespace forms
