#pragma once
// 32-bit pixels (0xAARRGGBB, alpha 0xFF) in rows, top row first, owned:
// picture-box drawings are canvases. Painting goes through views of them.
#include <cstdint>
#include <vector>

#include "forms/pixel_view.hpp"
#include "forms/rect.hpp"

namespace forms {

// A stored colour 0x00BBGGRR as a canvas pixel 0xFFRRGGBB.
constexpr std::uint32_t pixelFromColour(std::uint32_t bgr) {
  return 0xFF000000u | ((bgr & 0xFFu) << 16) | (bgr & 0xFF00u) | ((bgr >> 16) & 0xFFu);
}

class Canvas {
 public:
  Canvas() = default;
  Canvas(int width, int height, std::uint32_t fill = 0xFF000000u);

  int width() const { return width_; }
  int height() const { return height_; }
  Rect bounds() const { return {0, 0, width_, height_}; }
  std::uint32_t* row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
  const std::uint32_t* row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
  std::uint32_t at(int x, int y) const { return row(y)[x]; }
  void set(int x, int y, std::uint32_t p) { row(y)[x] = p; }
  const std::vector<std::uint32_t>& pixels() const { return pixels_; }

  // Views of the whole canvas; valid until it is resized. As a string gives a
  // string_view, a canvas goes wherever a view is taken.
  PixelView view() { return {pixels_.data(), width_, height_, width_}; }
  ConstPixelView view() const { return {pixels_.data(), width_, height_, width_}; }
  operator PixelView() { return view(); }
  operator ConstPixelView() const { return view(); }

  void resize(int width, int height, std::uint32_t fill);
  void fill(Rect r, std::uint32_t pixel) { fillPixels(view(), r, pixel); }
  void blit(const ConstPixelView& src, Rect srcRect, int dx, int dy) { blitPixels(view(), src, srcRect, dx, dy); }

 private:
  int width_ = 0, height_ = 0;
  std::vector<std::uint32_t> pixels_;
};

}  // namespace forms
