/*
 * Computes map points from frame numbers, piece by piece, each piece starting close to where the
 * one before it ended. Frame numbers count from 1 and are not checked.
 */
#include "assets/routes.hpp"

#include <cmath>

namespace assets {

namespace {

constexpr double kHalfTurn = 3.14;

MapPoint longRoute(int n) {
  if (n < 60) {
    return {(86.0 / 58.0) * (n - 1) + 30.0, 150.0};
  }
  // The angle falls from 3.14 to 0 as n goes from 60 to 75, an arc over the top from x = 116 to
  // 132.
  if (n < 76) {
    const double a = (kHalfTurn * (75 - n)) / 15.0;
    return {8.0 * std::cos(a) + 124.0, 150.0 - 8.0 * std::sin(a)};
  }
  if (n < 150) {
    const double a = (kHalfTurn * (149 - n)) / 73.0;
    return {34.0 * std::cos(a) + 166.0, 150.0 - 33.0 * std::sin(a)};
  }
  const double a = (kHalfTurn * (n - 150)) / 170.0;
  // A cardioid, from (200, 150) at frame 150 round to about (332, 150) at frame 320.
  const double cosA = std::cos(a);
  return {332.0 - (66.0 * cosA) * (1.0 + cosA), 150.0 - (60.0 * std::sin(a)) * (1.0 + cosA)};
}

// The short route's first segment: a circle of `radius` around (282, centreY),
// from its top round its left half.
MapPoint shortArc(int n, double radius, double centreY) {
  const double a = kHalfTurn / 2.0 + (kHalfTurn * (n - 1)) / 54.0;
  return {radius * std::cos(a) + 282.0, centreY - radius * std::sin(a)};
}

MapPoint shortDescent(int n) { return {282.0, static_cast<double>(n + 198)}; }

}  // namespace

int frameCount(Route route) { return route == Route::Long ? 320 : 80; }

int iterationLimit(Route route) { return route == Route::Long ? 150 : 100; }

MapPoint markerPosition(Route route, int n) {
  if (route == Route::Long) {
    return longRoute(n);
  }
  return n < 55 ? shortArc(n, 12.0, 240.0) : shortDescent(n);
}

MapPoint frameCentre(Route route, int n) {
  if (route == Route::Short && n < 55) {
    // Both circles reach down to y = 252, and shortDescent goes on from 253 at frame 55.
    return shortArc(n, 14.0, 238.0);
  }
  return markerPosition(route, n);
}

}  // namespace assets
