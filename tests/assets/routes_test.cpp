/*
 * Checks the coordinates that markerPosition() and frameCentre() give for numbered frames of the
 * two routes, against tabulated values. Both functions are called directly, with nothing rendered.
 * The first test covers the marker, mostly at the ends of segments; the second shows where the
 * frame's centre coincides with the marker and where it leaves it.
 */
#include <gtest/gtest.h>

#include "assets/routes.hpp"

namespace {

using assets::Route;

struct Position {
  Route route;
  int n;
  double x, y;
};

void expectAt(const assets::MapPoint& p, const Position& c, double tolerance) {
  EXPECT_NEAR(p.x, c.x, tolerance) << "frame " << c.n;
  EXPECT_NEAR(p.y, c.y, tolerance) << "frame " << c.n;
}

TEST(Routes, MarkerPositionsAlongBothRoutes) {
  // Frames 1 to 59 of the long route cover 86 pixels in 58 equal steps, so frame 2 stands at 30 +
  // 86/58 = 31.4827586. Frames 149 and 150 share one position.
  const Position cases[] = {
      {Route::Long, 1, 30.0, 150.0},
      {Route::Long, 2, 31.4827586, 150.0},
      {Route::Long, 59, 116.0, 150.0},
      {Route::Long, 60, 116.0000101, 149.9872588},
      {Route::Long, 75, 132.0, 150.0},
      {Route::Long, 76, 132.0000431, 149.9474425},
      {Route::Long, 112, 165.2958926, 117.0070770},
      {Route::Long, 149, 200.0, 150.0},
      {Route::Long, 150, 200.0, 150.0},
      {Route::Long, 320, 332.0000837, 149.9999999},
      {Route::Short, 1, 282.0095559, 228.0000038},
      {Route::Short, 28, 270.0000152, 239.9808882},
      {Route::Short, 54, 281.2739981, 251.9780183},
      {Route::Short, 55, 282.0, 253.0},
      {Route::Short, 80, 282.0, 278.0},
  };
  for (const Position& c : cases) {
    // The table is rounded to seven decimals, which can shift a value by up to 5e-8.
    expectAt(assets::markerPosition(c.route, c.n), c, 5e-8);
  }
  // Exact where the segments meet on whole pixels.
  EXPECT_EQ(assets::markerPosition(Route::Long, 1).x, 30.0);
  EXPECT_EQ(assets::markerPosition(Route::Long, 59).x, 116.0);
  EXPECT_EQ(assets::markerPosition(Route::Long, 75).x, 132.0);
  EXPECT_EQ(assets::markerPosition(Route::Long, 149).x, 200.0);
  EXPECT_EQ(assets::markerPosition(Route::Long, 150).x, 200.0);
}

TEST(Routes, FrameCentresFollowTheMarkerButOnTheShortRoutesArc) {
  for (int n = 1; n <= 320; ++n) {
    const assets::MapPoint m = assets::markerPosition(Route::Long, n);
    const assets::MapPoint c = assets::frameCentre(Route::Long, n);
    ASSERT_EQ(m.x, c.x) << n;
    ASSERT_EQ(m.y, c.y) << n;
  }
  for (int n = 55; n <= 80; ++n) {
    // One pixel down per frame, from 253 at frame 55 to 278 at frame 80, as the marker itself does
    // at both ends.
    EXPECT_EQ(assets::frameCentre(Route::Short, n).y, n + 198.0);
  }
  // The arc's centres: a circle of radius 14 around (282, 238).
  const Position centres[] = {
      {Route::Short, 1, 282.0111486, 224.0000044},
      {Route::Short, 28, 268.0000177, 237.9777029},
  };
  for (const Position& c : centres) {
    expectAt(assets::frameCentre(c.route, c.n), c, 5e-7);
  }
}

}  // namespace
