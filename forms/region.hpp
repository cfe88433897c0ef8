#pragma once
// A region of the window as a short list of rectangles. Overlapping parts are
// merged into their bounding box; far-apart parts stay apart, so that a map
// marker and the view do not make one rectangle across the window.
#include <vector>

#include "forms/canvas.hpp"

namespace forms {

class Region {
 public:
  void add(Rect r);
  void clear() { rects_.clear(); }
  bool empty() const { return rects_.empty(); }
  // Pairwise disjoint.
  const std::vector<Rect>& rects() const { return rects_; }

 private:
  static constexpr std::size_t kMaxRects = 16;
  std::vector<Rect> rects_;
};

}  // namespace forms
