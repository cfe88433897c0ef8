// The red dot's position for a frame, straight from the marker step.
#include <cmath>
#include <cstdint>
#include <optional>

#include <gtest/gtest.h>

#include "forms/errors.hpp"
#include "tests/window/session.hpp"

namespace window_test {
namespace {

using Route = Zelvar::Route;

struct Dot {
  double x, y;
  std::optional<float> singleX, singleY;  // what reaches the point, where known
  bool xIsInteger;                        // the foot of the short route stores 282 as an integer
};

Dot at(double x, double y) { return {x, y, std::nullopt, std::nullopt, false}; }
Dot at(double x, double y, std::optional<float> sx, std::optional<float> sy) { return {x, y, sx, sy, false}; }
// x the 16-bit integer 282.
Dot foot(double y) { return {282, y, 282.f, static_cast<float>(y), true}; }

struct MarkerCase {
  Route route;
  int n;
  Dot dot;
};

void PrintTo(const MarkerCase& c, std::ostream* os) {
  *os << (c.route == Route::Long ? "long " : "short ") << c.n;
}

struct Stepped {
  Zelvar::Route route;
  forms::Variant markerX;
  double markerY;
  std::vector<forms::OpRecord> ops;
};

Stepped step(Session& s, Route route, int n) {
  Zelvar z(s.runtime());
  z.frameNumber = static_cast<std::int16_t>(n);
  const std::size_t before = s.runtime().trace().size();
  z.markerStep(route);
  const auto& t = s.runtime().trace();
  return {route, z.markerX, z.markerY, {t.begin() + static_cast<std::ptrdiff_t>(before), t.end()}};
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

class MarkerStep : public ::testing::TestWithParam<MarkerCase> {};

TEST_P(MarkerStep, PutsTheDotWhereTheFrameLiesOnItsRoute) {
  const MarkerCase c = GetParam();
  Session s;
  s.build();
  const Stepped r = step(s, c.route, c.n);

  ASSERT_EQ(r.ops.size(), 4u);
  EXPECT_EQ(r.ops[0].op, "ScaleMode");
  EXPECT_EQ(r.ops[0].args[0], 3);
  EXPECT_EQ(r.ops[1].op, "DrawWidth");
  EXPECT_EQ(r.ops[1].args[0], 5);
  EXPECT_EQ(r.ops[2].op, "Cls");
  EXPECT_EQ(r.ops[3].op, "PSet");
  for (const auto& op : r.ops) EXPECT_EQ(op.control, "Picture3");

  if (c.dot.xIsInteger) {
    ASSERT_TRUE(std::holds_alternative<std::int16_t>(r.markerX));
    EXPECT_EQ(std::get<std::int16_t>(r.markerX), c.dot.x);
  } else {
    ASSERT_TRUE(std::holds_alternative<double>(r.markerX));
    expectValue(std::get<double>(r.markerX), c.dot.x);
  }
  expectValue(r.markerY, c.dot.y);

  const forms::OpRecord& point = r.ops[3];
  EXPECT_EQ(point.args[0], 2);
  EXPECT_EQ(point.args[1], static_cast<float>(forms::toDouble(r.markerX)));
  EXPECT_EQ(point.args[2], static_cast<float>(r.markerY));
  EXPECT_EQ(point.args[3], 255);
  if (c.dot.singleX) expectValue(point.args[1], *c.dot.singleX);
  if (c.dot.singleY) expectValue(point.args[2], *c.dot.singleY);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, MarkerStep,
    ::testing::Values(
        MarkerCase{Route::Long, 1, at(30, 150, 30.f, 150.f)},
        MarkerCase{Route::Long, 2, at(31.4827586, 150)},
        MarkerCase{Route::Long, 59, at(116, 150)},
        MarkerCase{Route::Long, 60, at(116.0000101, 149.9872588, 116.0000076f, 149.9872589f)},
        MarkerCase{Route::Long, 75, at(132, 150)},
        MarkerCase{Route::Long, 76, at(132.0000431, 149.9474425)},
        MarkerCase{Route::Long, 112, at(165.2958926, 117.0070770)},
        MarkerCase{Route::Long, 149, at(200, 150)},
        MarkerCase{Route::Long, 150, at(200, 150)},
        MarkerCase{Route::Long, 320, at(332.0000837, 149.9999999, 332.0000916f, 150.f)},
        MarkerCase{Route::Long, 0, at(28.5172414, 150)},
        MarkerCase{Route::Long, 321, at(332.0093990, 150.0001442)},
        MarkerCase{Route::Short, 1, at(282.0095559, 228.0000038, 282.0095520f, 228.f)},
        MarkerCase{Route::Short, 28, at(270.0000152, 239.9808882, 270.f, std::nullopt)},
        MarkerCase{Route::Short, 54, at(281.2739981, 251.9780183)},
        MarkerCase{Route::Short, 55, foot(253)},
        MarkerCase{Route::Short, 80, foot(278)},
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

TEST(MarkerStep, OverflowInTheFrameArithmeticStoresNothing) {
  const struct {
    Route route;
    int n;
  } cases[] = {{Route::Long, -32768}, {Route::Short, -32768}, {Route::Short, 32570}};
  for (const auto& c : cases) {
    Session s;
    s.build();
    Zelvar z(s.runtime());
    z.frameNumber = static_cast<std::int16_t>(c.n);
    try {
      z.markerStep(c.route);
      ADD_FAILURE() << c.n << " gave no error";
    } catch (const forms::RuntimeError& e) {
      EXPECT_EQ(e.kind(), forms::ErrorKind::Overflow);
    }
    EXPECT_TRUE(forms::isEmpty(z.markerX)) << c.n;
    EXPECT_EQ(z.markerY, 0.0) << c.n;
    EXPECT_EQ(s.count("Picture3", "PSet"), 0) << c.n;
  }
}

}  // namespace
}  // namespace window_test
