/*
 * Renders frames on every vector path the processor supports and compares them, byte for byte,
 * with the portable scalar path. Agreement alone could hide a mistake common to all paths, so two
 * frames are also held against plainColour, a separate loop written out here. The colour bands,
 * single points and single rows are then tested on their own, with edge values such as NaN and
 * infinity. Comparisons are exact, so even a change in the order of floating-point operations may
 * show up as a failure.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "assets/bands.hpp"
#include "assets/escape.hpp"
#include "assets/frame.hpp"
#include "assets/palette.hpp"

namespace {

using assets::Isa;
using assets::Route;

// Empty on a processor without any of these, and then the loops over it compare nothing and the
// tests pass.
std::vector<Isa> vectorPaths() {
  std::vector<Isa> paths;
  for (Isa isa : {Isa::Sse2, Isa::Avx2, Isa::Avx512}) {
    if (cpu::supported(isa)) {
      paths.push_back(isa);
    }
  }
  return paths;
}

struct FrameCase {
  Route route;
  int n;
};
std::string caseName(const FrameCase& c) { return (c.route == Route::Long ? "Long" : "Short") + std::to_string(c.n); }
// GoogleTest finds this by argument lookup and prints the case's name in messages instead of its
// raw bytes.
void PrintTo(const FrameCase& c, std::ostream* os) { *os << caseName(c); }

class WholeFrame : public testing::TestWithParam<FrameCase> {};

// Every vector path colours every pixel of a frame as the scalar loop does.
TEST_P(WholeFrame, VectorPathsMatchScalar) {
  const auto [route, n] = GetParam();
  const std::vector<std::uint8_t> scalar = assets::renderFrame(route, n, Isa::Portable);
  for (Isa isa : vectorPaths()) {
    const std::vector<std::uint8_t> lanes = assets::renderFrame(route, n, isa);
    // Differences are counted and reported once, as a broken path could otherwise print a message
    // for each of a frame's 119600 pixels.
    std::size_t differing = 0;
    for (std::size_t i = 0; i < scalar.size(); ++i) {
      differing += scalar[i] != lanes[i];
    }
    EXPECT_EQ(differing, 0u) << cpu::isaName(isa) << " frame " << n;
  }
}

INSTANTIATE_TEST_SUITE_P(BothRoutes, WholeFrame,
                         testing::Values(FrameCase{Route::Long, 1}, FrameCase{Route::Long, 60},
                                         FrameCase{Route::Long, 112}, FrameCase{Route::Long, 320},
                                         FrameCase{Route::Short, 1}, FrameCase{Route::Short, 28},
                                         FrameCase{Route::Short, 55}, FrameCase{Route::Short, 80}),
                         [](const testing::TestParamInfo<FrameCase>& p) { return caseName(p.param); });

// The colour rule written out the plain way, independent of the generator's code.
std::uint8_t plainColour(double cr, double ci, int limit) {
  // Starts at c rather than 0, so step 1 tests c itself.
  double x = cr, y = ci;
  for (int k = 1; k <= limit - 1; ++k) {
    // NaN needs its own test because every comparison with it is false, and the point would count
    // as never leaving.
    if (x * x + y * y > 4.0 || std::isnan(x * x + y * y)) {
      // For a limit of 150, step 20 gives 620 / 150 = 4 and colour 11. Step 141 gives band 29,
      // which the cycle would paint 15 but the rule sets to 7.
      const int band = 31 * k / limit;
      const std::uint8_t cycle[6] = {7, 8, 1, 9, 11, 15};
      return band == 29 ? 7 : band == 30 ? 8 : cycle[band % 6];
    }
    const double nx = x * x - y * y + cr;
    y = 2.0 * x * y + ci;
    x = nx;
  }
  return 0;
}

TEST(FrameContent, MatchesAPlainEscapeLoop) {
  // Frame 112 of the long route and frame 30 of the short one, centred by hand.
  struct Case {
    Route route;
    int n;
    double centreX, centreY;
    int limit;
  };
  // The 3.14 is part of the expected result: a more exact pi would move the centre and with it the
  // pixels.
  const double a112 = (3.14 * (149 - 112)) / 73.0;
  const double a30 = 3.14 / 2.0 + (3.14 * (30 - 1)) / 54.0;
  const Case cases[] = {
      {Route::Long, 112, 34.0 * std::cos(a112) + 166.0, 150.0 - 33.0 * std::sin(a112), 150},
      {Route::Short, 30, 14.0 * std::cos(a30) + 282.0, 238.0 - 14.0 * std::sin(a30), 100},
  };
  for (const Case& c : cases) {
    const std::vector<std::uint8_t> frame = assets::renderFrame(c.route, c.n, assets::widestIsa());
    const double cx = (c.centreX - 300.0) * 0.0075;
    const double cy = (150.0 - c.centreY) / 120.0;
    std::size_t differing = 0;
    for (int y = 0; y < 299; ++y) {
      for (int x = 0; x < 400; ++x) {
        // Pixel 200, 150 is the frame's centre; a step is 1/4000 across and 1/3000 down, with the
        // imaginary part growing upwards.
        const double cr = cx + (x - 200) / 4000.0;
        const double ci = cy + (150 - y) / 3000.0;
        differing += frame[static_cast<std::size_t>(y * 400 + x)] != plainColour(cr, ci, c.limit);
      }
    }
    EXPECT_EQ(differing, 0u) << "frame " << c.n;
  }
}

TEST(FrameContent, FirstLongFrameHasTheSetsLeftmostPointAtColumn300) {
  const assets::FramePlane plane = assets::framePlane(Route::Long, 1);
  // Column 200 is the centre at -2.025, and 100 columns of 1/4000 add 0.025.
  EXPECT_EQ(plane.real[300], -2.0);
  EXPECT_EQ(plane.imag(150), 0.0);
  EXPECT_DOUBLE_EQ(plane.real[200], -2.025);
  // Left of the set most points leave the disc at once: dark grey.
  const std::vector<std::uint8_t> frame = assets::renderFrame(Route::Long, 1, Isa::Portable);
  EXPECT_EQ(frame[150 * 400 + 10], assets::kDarkGrey);
  EXPECT_EQ(frame[0], assets::kDarkGrey);
}

struct BandCase {
  int step;
  int limit;
  std::uint8_t colour;
};

TEST(Bands, EdgesOfTheColourTable) {
  // Steps are chosen on both sides of a band's edge: with limit 150, step 4 gives 124 / 150 = 0
  // and step 5 gives 155 / 150 = 1.
  const BandCase cases[] = {
      {0, 150, assets::kBlack},       {1, 150, assets::kDarkGrey},    {4, 150, assets::kDarkGrey},
      {5, 150, assets::kLightGrey},   {10, 150, assets::kDarkRed},    {15, 150, assets::kRed},
      {20, 150, assets::kYellow},     {25, 150, assets::kWhite},      {30, 150, assets::kDarkGrey},
      {140, 150, assets::kYellow},    {141, 150, assets::kDarkGrey},  {145, 150, assets::kDarkGrey},
      {146, 150, assets::kLightGrey}, {149, 150, assets::kLightGrey}, {0, 100, assets::kBlack},
      {3, 100, assets::kDarkGrey},    {4, 100, assets::kLightGrey},   {16, 100, assets::kYellow},
      {17, 100, assets::kWhite},      {96, 100, assets::kDarkGrey},   {97, 100, assets::kLightGrey},
      {99, 100, assets::kLightGrey},
  };
  for (const BandCase& c : cases) {
    EXPECT_EQ(assets::bandColour(c.step, c.limit), c.colour) << "k=" << c.step << " N=" << c.limit;
    EXPECT_EQ(assets::BandTable(c.limit)[static_cast<std::uint8_t>(c.step)], c.colour);
  }
}

// The result is the first step outside the circle of radius 2, or 0 when the point does not leave
// within the limit. That is why 0.26 gives 30 at limit 150 but 0 at limit 20.
TEST(Escape, StepsOfKnownPoints) {
  EXPECT_EQ(assets::escapeStep(-2.0, 0.0, 150), 0);   // the orbit sits on the circle's edge
  EXPECT_EQ(assets::escapeStep(0.0, 0.0, 150), 0);
  EXPECT_EQ(assets::escapeStep(2.5, 0.0, 150), 1);    // outside at z(1) = c
  EXPECT_EQ(assets::escapeStep(1.0, 0.0, 150), 3);    // 1, 2, 5
  EXPECT_EQ(assets::escapeStep(0.25 + 1e-4, 0.0, 150), 0);  // slow escape, beyond the limit
  EXPECT_EQ(assets::escapeStep(0.26, 0.0, 150), 30);
  EXPECT_EQ(assets::escapeStep(0.26, 0.0, 20), 0);
}

// Rows of any length, and points that are not numbers, come out of every path
// as out of the scalar one: a NaN has left the disc at step 1.
TEST(Escape, RowsOfAnyLengthAgreeOnEveryPath) {
  // The fixed seed gives the same row on every run, so a failure can be repeated.
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> near(-0.76, -0.74);
  std::vector<double> cr(71);
  for (double& v : cr) {
    v = near(random);
  }
  cr[5] = std::numeric_limits<double>::quiet_NaN();
  cr[40] = std::numeric_limits<double>::infinity();
  cr[41] = -std::numeric_limits<double>::infinity();
  // The lengths lie on either side of 32 and include rows too short to fill a vector. Just the
  // longest reaches the infinities at 40 and 41.
  for (int count : {1, 2, 7, 31, 32, 33, 71}) {
    std::vector<std::uint8_t> expected(static_cast<std::size_t>(count));
    assets::escapeRowFunction(Isa::Portable)(cr.data(), count, 0.05, 150, expected.data());
    for (Isa isa : vectorPaths()) {
      // Eight extra bytes stand guard behind the row. Their 0xEE is 238, which no step under a
      // limit of 150 can equal.
      std::vector<std::uint8_t> got(static_cast<std::size_t>(count) + 8, 0xEE);
      assets::escapeRowFunction(isa)(cr.data(), count, 0.05, 150, got.data());
      EXPECT_EQ(std::vector<std::uint8_t>(got.begin(), got.begin() + count), expected)
          << cpu::isaName(isa) << " count " << count;
      EXPECT_EQ(std::vector<std::uint8_t>(got.begin() + count, got.end()),
                std::vector<std::uint8_t>(8, 0xEE))
          << cpu::isaName(isa) << " wrote past the row";
    }
  }
  EXPECT_EQ(assets::escapeStep(std::numeric_limits<double>::quiet_NaN(), 0.0, 150), 1);
}

}  // namespace
