#pragma once
// 32-bit pixels (0xAARRGGBB, alpha 0xFF) in rows, top row first. Picture-box
// drawings and the window's framebuffer are canvases.
#include <cstdint>
#include <vector>

namespace forms {

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  int right() const { return x + w; }
  int bottom() const { return y + h; }
  bool empty() const { return w <= 0 || h <= 0; }
  bool contains(int px, int py) const { return px >= x && py >= y && px < right() && py < bottom(); }
  // Whether `inner` lies wholly inside this rectangle.
  bool covers(const Rect& inner) const {
    return inner.x >= x && inner.y >= y && inner.right() <= right() && inner.bottom() <= bottom();
  }
  Rect intersect(const Rect& o) const;
  Rect unite(const Rect& o) const;  // bounding box; an empty side is ignored
  bool operator==(const Rect&) const = default;
};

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

  void resize(int width, int height, std::uint32_t fill);
  void fill(Rect r, std::uint32_t pixel);          // clipped to the canvas
  void blit(const Canvas& src, Rect srcRect, int dx, int dy);  // clipped on both sides

 private:
  int width_ = 0, height_ = 0;
  std::vector<std::uint32_t> pixels_;
};

}  // namespace forms
