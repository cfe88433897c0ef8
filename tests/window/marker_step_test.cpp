// The red dot for a frame, straight from the marker step: the place stored in
// the window's variables and the dot the map shows.
#include <cmath>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "assets/routes.hpp"
#include "forms/errors.hpp"
#include "tests/window/session.hpp"

namespace window_test {
namespace {

using Route = Zelvar::Route;

struct Dot {
  double x, y;
  bool xIsInteger;  // the foot of the short route stores 282 as an integer
};

Dot at(double x, double y) { return {x, y, false}; }
// x the 16-bit integer 282.
Dot foot(double y) { return {282, y, true}; }

struct MarkerCase {
  Route route;
  int n;
  Dot dot;
};

void PrintTo(const MarkerCase& c, std::ostream* os) {
  *os << (c.route == Route::Long ? "long " : "short ") << c.n;
}

struct Stepped {
  forms::Variant markerX;
  double markerY;
};

Stepped step(Session& s, Route route, int n) {
  Zelvar z(s.runtime());
  z.frameNumber = static_cast<std::int16_t>(n);
  z.markerStep(route);
  return {z.markerX, z.markerY};
}

// What the user sees of the dot: the map's pixels that no longer show the map.
struct Seen {
  int count = 0;
  int notRed = 0;
  forms::Rect box;
};

class Map {
 public:
  explicit Map(Session& s) : box_(s.runtime().pictureBox("Picture3")), ground_(box_.canvas().pixels()) {}
  Seen dot() {
    const forms::Canvas& c = box_.canvas();
    Seen seen;
    for (int y = 0; y < c.height(); ++y)
      for (int x = 0; x < c.width(); ++x) {
        if (c.at(x, y) == ground_[static_cast<std::size_t>(y * c.width() + x)]) continue;
        ++seen.count;
        seen.notRed += c.at(x, y) != forms::pixelFromColour(0x0000FF) ? 1 : 0;
        seen.box = seen.box.unite({x, y, 1, 1});
      }
    return seen;
  }
  // Whether the map itself, under any dot, is white at the pixel: the routes' colour.
  bool whiteAt(int x, int y) const {
    return ground_[static_cast<std::size_t>(y * box_.canvas().width() + x)] == forms::pixelFromColour(0xFFFFFF);
  }

 private:
  forms::PictureBox& box_;
  std::vector<std::uint32_t> ground_;
};

// A red disc 5 pixels across around the pixel that holds the place, which
// reaches the map in single precision.
void expectDotAt(const Seen& seen, float x, float y) {
  const int px = static_cast<int>(std::floor(x)), py = static_cast<int>(std::floor(y));
  EXPECT_EQ(seen.box, (forms::Rect{px - 2, py - 2, 5, 5}));
  EXPECT_EQ(seen.count, 21);
  EXPECT_EQ(seen.notRed, 0);
}

constexpr double kSeventh = 5.1e-8;

// Whole numbers are exact; the others are given to seven decimals.
void expectValue(double actual, double expected) {
  if (expected == std::floor(expected)) {
    EXPECT_EQ(actual, expected);
  } else {
    EXPECT_NEAR(actual, expected, kSeventh);
  }
}

// Every frame of both routes: the window stores the very place the generator
// drew the route through, as a double but for the short route's foot, and its
// dot is centred over the white line of the map the user sees. The places
// themselves are pinned in the generator's tests (tests/assets/routes_test.cpp).
TEST(MarkerStep, EveryFrameOfBothRoutesSitsOnTheRouteTheMapShows) {
  Session s;
  s.build();
  Map map(s);
  for (const auto& [route, drawn] : {std::pair{Route::Long, assets::Route::Long},
                                    std::pair{Route::Short, assets::Route::Short}}) {
    for (int n = 1; n <= assets::frameCount(drawn); ++n) {
      SCOPED_TRACE(testing::PrintToString(Frame{route, n}));
      const Stepped r = step(s, route, n);
      const assets::MapPoint p = assets::markerPosition(drawn, n);
      const bool foot = route == Route::Short && n >= 55;
      ASSERT_TRUE(foot ? std::holds_alternative<std::int16_t>(r.markerX) : std::holds_alternative<double>(r.markerX));
      EXPECT_EQ(forms::toDouble(r.markerX), p.x);
      EXPECT_EQ(r.markerY, p.y);

      const float x = static_cast<float>(p.x), y = static_cast<float>(p.y);
      expectDotAt(map.dot(), x, y);
      EXPECT_TRUE(map.whiteAt(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y))));
    }
  }
}

class MarkerStep : public ::testing::TestWithParam<MarkerCase> {};

// Beyond either end of a route the same arithmetic goes on: the place is
// stored and the dot drawn there.
TEST_P(MarkerStep, PutsTheDotWhereTheFrameWouldLieBeyondItsRoute) {
  const MarkerCase c = GetParam();
  Session s;
  s.build();
  Map map(s);
  const Stepped r = step(s, c.route, c.n);

  if (c.dot.xIsInteger) {
    ASSERT_TRUE(std::holds_alternative<std::int16_t>(r.markerX));
    EXPECT_EQ(std::get<std::int16_t>(r.markerX), c.dot.x);
  } else {
    ASSERT_TRUE(std::holds_alternative<double>(r.markerX));
    expectValue(std::get<double>(r.markerX), c.dot.x);
  }
  expectValue(r.markerY, c.dot.y);
  expectDotAt(map.dot(), static_cast<float>(c.dot.x), static_cast<float>(c.dot.y));
}

INSTANTIATE_TEST_SUITE_P(
    BeyondTheEnds, MarkerStep,
    ::testing::Values(
        MarkerCase{Route::Long, 0, at(28.5172414, 150)},
        MarkerCase{Route::Long, 321, at(332.0093990, 150.0001442)},
        MarkerCase{Route::Short, 0, at(282.7069242, 228.0208407)},
        MarkerCase{Route::Short, 81, foot(279)}));

TEST(MarkerStep, EveryFrameOfBothRoutesLiesInTheMapAndNearItsNeighbour) {
  Session s;
  s.build();
  for (Route route : {Route::Long, Route::Short}) {
    const int last = route == Route::Long ? 320 : 80;
    double px = 0, py = 0, longest = 0;
    for (int n = 1; n <= last; ++n) {
      const Stepped r = step(s, route, n);
      const double x = forms::toDouble(r.markerX), y = r.markerY;
      EXPECT_TRUE(x >= 2.5 && x <= 397.5 && y >= 2.5 && y <= 297.5) << n << ": " << x << ", " << y;
      if (n > 1) longest = std::max(longest, std::hypot(x - px, y - py));
      px = x;
      py = y;
    }
    EXPECT_LE(longest, 2.251);
  }
}

// Each frame's dot replaces the one before: the map shows one dot.
TEST(MarkerStep, TheDotBeforeIsErased) {
  Session s;
  s.build();
  Map map(s);
  step(s, Route::Long, 1);
  const Stepped r = step(s, Route::Short, 80);
  expectDotAt(map.dot(), static_cast<float>(forms::toDouble(r.markerX)), static_cast<float>(r.markerY));
}

TEST(MarkerStep, OverflowInTheFrameArithmeticStoresNothing) {
  for (const Frame& f : {Frame{Route::Long, -32768}, Frame{Route::Short, -32768}, Frame{Route::Short, 32570}}) {
    Session s;
    s.build();
    Zelvar z(s.runtime());
    z.frameNumber = static_cast<std::int16_t>(f.n);
    EXPECT_EQ(runtimeErrorOf([&] { z.markerStep(f.route); }), forms::ErrorKind::Overflow) << f.n;
    EXPECT_TRUE(forms::isEmpty(z.markerX)) << f.n;
    EXPECT_EQ(z.markerY, 0.0) << f.n;
    EXPECT_EQ(s.count("Picture3", "PSet"), 0) << f.n;
  }
}

}  // namespace
}  // namespace window_test
