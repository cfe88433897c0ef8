#pragma once
// A small picture held as one palette index per pixel, and the few drawing
// operations the map and the icon are made with. Points are in pixels with
// integer coordinates at pixel centres; whatever falls outside is clipped.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "assets/routes.hpp"

namespace assets {

class IndexImage {
 public:
  IndexImage(int width, int height, std::uint8_t colour);

  int width() const { return width_; }
  int height() const { return height_; }
  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  std::uint8_t at(int x, int y) const { return pixels_[index(x, y)]; }
  void set(int x, int y, std::uint8_t colour);  // clipped
  std::uint8_t* row(int y) { return pixels_.data() + index(0, y); }
  const std::uint8_t* data() const { return pixels_.data(); }

 private:
  std::size_t index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
  }

  int width_, height_;
  std::vector<std::uint8_t> pixels_;
};

// A square pen `size` pixels across centred on p: the pixels whose centres lie
// in [p − size/2, p + size/2) on both axes. An odd size covers the pixel
// nearest p and (size − 1)/2 on each side of it.
void stamp(IndexImage& image, MapPoint p, int size, std::uint8_t colour);

// The pen drawn along the straight line from a to b, both ends included.
void stroke(IndexImage& image, MapPoint a, MapPoint b, int size, std::uint8_t colour);

// A bitmap glyph: rows of '#' (painted) and '.' (left alone), all one length.
using Glyph = std::span<const std::string_view>;

void drawGlyph(IndexImage& image, Glyph glyph, int left, int top, std::uint8_t colour);

}  // namespace assets
