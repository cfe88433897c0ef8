#include "forms/region.hpp"

namespace forms {

void Region::add(Rect r) {
  if (r.empty()) return;
  // Swallow every rectangle that overlaps the new one until none does.
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t i = 0; i < rects_.size(); ++i) {
      if (rects_[i].covers(r)) return;
      if (!rects_[i].intersect(r).empty()) {
        r = r.unite(rects_[i]);
        rects_[i] = rects_.back();
        rects_.pop_back();
        merged = true;
        break;
      }
    }
  }
  rects_.push_back(r);
  if (rects_.size() > kMaxRects) {
    Rect all;
    for (const Rect& x : rects_) all = all.unite(x);
    rects_.assign(1, all);
  }
}

}  // namespace forms
