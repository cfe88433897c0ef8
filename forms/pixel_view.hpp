#pragma once
// 32-bit pixels (0xAARRGGBB; on a screen the top byte is unused) that belong to
// someone else: a canvas, or the window surface a backend composes into. Rows
// are `stride` pixels apart, so a view may be a part of wider rows.
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "forms/rect.hpp"

namespace forms {

template <class Pixel>
class BasicPixelView {
 public:
  BasicPixelView() = default;
  BasicPixelView(Pixel* pixels, int width, int height, int stride)
      : pixels_(pixels), width_(width), height_(height), stride_(stride) {}
  // A writable view reads as a read-only one.
  template <class Other>
    requires std::is_same_v<const Other, Pixel>
  BasicPixelView(const BasicPixelView<Other>& o) : BasicPixelView(o.row(0), o.width(), o.height(), o.stride()) {}

  int width() const { return width_; }
  int height() const { return height_; }
  int stride() const { return stride_; }
  Rect bounds() const { return {0, 0, width_, height_}; }
  Pixel* row(int y) const { return pixels_ + static_cast<std::ptrdiff_t>(y) * stride_; }
  std::uint32_t at(int x, int y) const { return row(y)[x]; }
  void set(int x, int y, std::uint32_t p) const
    requires(!std::is_const_v<Pixel>)
  {
    row(y)[x] = p;
  }

 private:
  Pixel* pixels_ = nullptr;
  int width_ = 0, height_ = 0, stride_ = 0;
};

using PixelView = BasicPixelView<std::uint32_t>;
using ConstPixelView = BasicPixelView<const std::uint32_t>;

// Clipped to the target.
void fillPixels(const PixelView& target, Rect r, std::uint32_t pixel);
// srcRect of src to (dx, dy) of target, clipped on both sides.
void blitPixels(const PixelView& target, const ConstPixelView& src, Rect srcRect, int dx, int dy);

}  // namespace forms
