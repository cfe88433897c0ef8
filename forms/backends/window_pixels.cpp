#include "forms/backends/window_pixels.hpp"

namespace forms {

bool PartsShownAtOnce::fit(int width, int height) {
  if (!refit(width, height)) return false;
  fitted_ = true;
  return true;
}

void PartsShownAtOnce::show(std::span<const Rect> changed) {
  if (!fitted_) return;  // lost with the old size; the next target fits them anew
  const Rect bounds = view().bounds();
  const bool all = fresh_;
  parts_.clear();
  for (Rect r : all ? std::span<const Rect>(&bounds, 1) : changed) {
    r = r.intersect(bounds);
    if (!r.empty()) parts_.push_back(r);
  }
  if (all) {
    put(parts_, true);
    fresh_ = false;
  } else if (!parts_.empty()) {
    put(parts_, false);
  }
}

void PartsShownAtOnce::showAgain() {
  // The pixels still hold what was last put: nothing to bring in again.
  if (!fresh_ && fitted_) put({}, true);
}

void PartsShownAtOnce::resized() {
  forget();
  fresh_ = true;
  fitted_ = false;
}

}  // namespace forms
