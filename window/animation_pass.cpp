// One animation pass: the chosen path played once, frame by frame.
//
// frameNumber belongs to the window, not to the pass: a "Start" handled in a
// frame's dispatch runs a nested pass on the same counter, and the pass around
// it steps on from whatever the nested one left.
#include <cstdint>

#include "assets/frame_sheet.hpp"
#include "forms/checked.hpp"
#include "window/zelvar.hpp"

namespace {

struct PassPlan {
  Zelvar::Route route;
  std::int16_t first;
  std::int16_t last;
  std::int16_t step;
};

PassPlan planFor(std::uint8_t path) {
  constexpr std::int16_t kLong = assets::FrameSheet::kLongFrames;
  constexpr std::int16_t kShort = assets::FrameSheet::kShortFrames;
  if (path == 3 || path == 4) {
    return path == 4 ? PassPlan{Zelvar::Route::Short, kShort, 1, -1} : PassPlan{Zelvar::Route::Short, 1, kShort, 1};
  }
  return path == 2 ? PassPlan{Zelvar::Route::Long, kLong, 1, -1} : PassPlan{Zelvar::Route::Long, 1, kLong, 1};
}

// Signed 16-bit comparison in the direction of the step; the last frame itself runs.
bool beyond(std::int16_t n, const PassPlan& plan) { return plan.step >= 0 ? n > plan.last : n < plan.last; }

// After a nested pass the shared counter can point past either end of this
// pass's route; such a frame has no cell on the sheet, so the pass ends there.
bool onRoute(std::int16_t n, Zelvar::Route route) {
  const int frames = route == Zelvar::Route::Long ? assets::FrameSheet::kLongFrames : assets::FrameSheet::kShortFrames;
  return n >= 1 && n <= frames;
}

}  // namespace

void Zelvar::cmdStart_Click() {
  const PassPlan plan = planFor(pathChoice);
  frameNumber = plan.first;
  while (!beyond(frameNumber, plan) && onRoute(frameNumber, plan.route)) {
    markerStep(plan.route);
    frameCopy(plan.route);
    doEvents();
    holdFor(static_cast<double>(frameDelay));
    frameNumber = forms::add16(frameNumber, plan.step);
  }
}
