// The red dot on the overview map: where frame frameNumber lies on its route.
//
// The positions are fixed doubles that the map's white routes were drawn along,
// so the arithmetic keeps its exact order and grouping (3.14, not pi; 86 / 58
// formed before it is multiplied). Floating-point flags are tested at the same
// places every time: after an angle, after an x before it replaces markerX,
// after a y once it is stored.
#include <cstdint>

#include "forms/checked.hpp"
#include "forms/picture_box.hpp"
#include "window/zelvar.hpp"

namespace {

constexpr std::int16_t kPixels = 3;
constexpr std::int16_t kPenWidth = 5;
constexpr std::int16_t kPointFlags = 2;
constexpr std::int32_t kRed = 255;
constexpr std::int16_t kFootX = 282;  // the short route's straight foot runs down x = 282

double wide(std::int16_t v) { return static_cast<double>(v); }

}  // namespace

void Zelvar::onArc(double a, const Arc& arc) {
  forms::checkFloat("marker angle");
  const double x = arc.rx * cos(a) + arc.cx;
  forms::checkFloat("marker x");
  markerX.emplace<double>(x);
  markerY = arc.cy - arc.ry * sin(a);
  forms::checkFloat("marker y");
}

void Zelvar::markerStep(Route route) {
  forms::check(pictureBox("Picture3").setScaleMode(kPixels), "Picture3.ScaleMode");
  forms::check(pictureBox("Picture3").setDrawWidth(kPenWidth), "Picture3.DrawWidth");
  forms::check(pictureBox("Picture3").cls(), "Picture3.Cls");

  using forms::add16;
  using forms::checkFloat;
  using forms::sub16;
  const std::int16_t n = frameNumber;

  if (route == Route::Long) {
    if (n < 60) {  // along the axis
      const double slope = 86.0 / 58.0;
      const double x = slope * wide(sub16(n, 1)) + 30.0;
      checkFloat("marker x");
      markerX.emplace<double>(x);
      markerY = 150.0;
    } else if (n < 76) {  // the small circle
      onArc((3.14 * wide(sub16(75, n))) / 15.0, {124.0, 150.0, 8.0, 8.0});
    } else if (n < 150) {  // the half ellipse
      onArc((3.14 * wide(sub16(149, n))) / 73.0, {166.0, 150.0, 34.0, 33.0});
    } else {  // the cardioid
      const double a = (3.14 * wide(sub16(n, 150))) / 170.0;
      checkFloat("marker angle");
      const double c = cos(a);
      const double x = 332.0 - (66.0 * c) * (1.0 + c);
      checkFloat("marker x");
      markerX.emplace<double>(x);
      markerY = 150.0 - (60.0 * sin(a)) * (1.0 + c);
      checkFloat("marker y");
    }
  } else {
    if (n < 55) {  // the left half of the circle
      onArc(3.14 / 2.0 + (3.14 * wide(sub16(n, 1))) / 54.0, {282.0, 240.0, 12.0, 12.0});
    } else {  // straight down
      markerY = wide(add16(sub16(n, 54), 252));
      markerX.emplace<std::int16_t>(kFootX);
    }
  }

  const float y = static_cast<float>(markerY);
  const float x = static_cast<float>(forms::toDouble(markerX));
  forms::check(pictureBox("Picture3").pset(kPointFlags, x, y, kRed), "Picture3.PSet");
}
