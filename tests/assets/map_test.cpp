/*
 * Checks the rendered map as a finished bitmap: its header and padding, its three colours, and
 * where the route lines, digits and first arrowhead lie. The Map fixture renders the file once for
 * its tests, which read single pixels through at() or measure white shapes with whiteBounds(). One
 * test takes its coordinates from markerPosition(), tying the drawn lines to the route geometry.
 * The last test does without the fixture and compares the layer from mapOfTheSet() with a plain
 * escape-time loop.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "assets/map.hpp"
#include "assets/palette.hpp"
#include "assets/routes.hpp"
#include "bitmap_reader.hpp"

namespace {

using assets::Route;
using assets_test::BitmapReader;

// The shared file exists only between SetUpTestSuite and TearDownTestSuite, and file() and at()
// dereference it unchecked. The tests only read it, so their order doesn't matter.
class Map : public testing::Test {
 protected:
  static void SetUpTestSuite() { file_ = new std::vector<std::uint8_t>(assets::renderMap(0)); }
  static void TearDownTestSuite() { delete file_; }
  static const std::vector<std::uint8_t>& file() { return *file_; }
  static std::uint8_t at(int x, int y) { return BitmapReader(*file_).at(x, y); }

  struct Box {
    // An empty box starts inverted, beyond any map coordinate, so the first white pixel replaces
    // all four bounds. A region without white returns it unchanged, equal to Box{}.
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
    bool operator==(const Box&) const = default;
  };
  // The bounds of the white pixels within a region.
  static Box whiteBounds(int x0, int y0, int x1, int y1) {
    Box box;
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        if (at(x, y) == assets::kWhite) {
          // The new bounds are all computed from the old box before the assignment changes it.
          box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x),
                 std::max(box.bottom, y)};
        }
      }
    }
    return box;
  }

 private:
  static inline std::vector<std::uint8_t>* file_ = nullptr;
};

TEST_F(Map, HeaderAndPadding) {
  assets_test::expectBitmapHeader(file(), 401, 299, 60'996);
  ASSERT_EQ(file().size(), 61'114u);
  const BitmapReader map(file());
  // 401 pixels at two a byte need 201 bytes, padded to a multiple of four: 204. Over 299 rows that
  // makes 60,996 bytes, and 118 bytes of headers and palette bring the file to 61,114.
  ASSERT_EQ(map.stride(), 204u);
  for (int y = 0; y < 299; ++y) {
    const std::size_t row = map.rowStart(y);
    // The last pixel, x = 400, takes the high half of byte 200; its low half and the next three
    // bytes are padding.
    EXPECT_EQ(file()[row + 200] & 0x0F, 0) << "row " << y;
    EXPECT_EQ(file()[row + 201] | file()[row + 202] | file()[row + 203], 0) << "row " << y;
  }
}

TEST_F(Map, UsesOnlyBlackLightGreyAndWhite) {
  for (int y = 0; y < 299; ++y) {
    for (int x = 0; x < 401; ++x) {
      const std::uint8_t c = at(x, y);
      ASSERT_TRUE(c == assets::kBlack || c == assets::kLightGrey || c == assets::kWhite)
          << int{c} << " at (" << x << ", " << y << ")";
    }
  }
}

TEST_F(Map, RoutesPassThroughEveryMarkerPosition) {
  EXPECT_EQ(at(300, 150), assets::kBlack);  // c = 0
  for (auto [x, y] : {std::pair{30, 150}, {332, 150}, {282, 228}, {282, 278}}) {
    EXPECT_EQ(at(x, y), assets::kWhite) << "(" << x << ", " << y << ")";
  }
  for (Route route : {Route::Long, Route::Short}) {
    for (int n = 1; n <= assets::frameCount(route); ++n) {
      const assets::MapPoint p = assets::markerPosition(route, n);
      // Positions are fractional, so the nearest pixel is tested: frame 2 of the long route, at x
      // = 31.48, reads column 31.
      const int x = static_cast<int>(std::lround(p.x));
      const int y = static_cast<int>(std::lround(p.y));
      EXPECT_EQ(at(x, y), assets::kWhite) << "frame " << n << " at (" << x << ", " << y << ")";
    }
  }
}

TEST_F(Map, LinesAreThreePixelsWide) {
  // On the real axis, left of the first arrowhead and between it and the small disc.
  for (int x : {29, 40, 50, 80, 100}) {
    EXPECT_EQ(at(x, 148), assets::kLightGrey) << x;
    EXPECT_EQ(at(x, 149), assets::kWhite) << x;
    EXPECT_EQ(at(x, 150), assets::kWhite) << x;
    EXPECT_EQ(at(x, 151), assets::kWhite) << x;
    EXPECT_EQ(at(x, 152), assets::kLightGrey) << x;
  }
  // Where the lines begin and end.
  EXPECT_EQ(at(28, 150), assets::kLightGrey);
  EXPECT_EQ(at(29, 150), assets::kWhite);
  EXPECT_EQ(at(338, 150), assets::kWhite);
  EXPECT_EQ(at(339, 150), assets::kLightGrey);
  EXPECT_NE(at(282, 226), assets::kWhite);  // the set, at the neck
  EXPECT_EQ(at(282, 227), assets::kWhite);
  // The short route's descent, between and below its arrowheads.
  for (int y : {266, 269, 283}) {
    EXPECT_EQ(at(280, y), assets::kLightGrey) << y;
    EXPECT_EQ(at(281, y), assets::kWhite) << y;
    EXPECT_EQ(at(283, y), assets::kWhite) << y;
    EXPECT_EQ(at(284, y), assets::kLightGrey) << y;
  }
  // Row 283, checked just above, is therefore the last white row of the descent.
  EXPECT_EQ(whiteBounds(270, 284, 295, 298), Box{});  // nothing below the short route's end
}

TEST_F(Map, NumbersAndFirstArrowheadStandWhereTheyBelong) {
  struct Case {
    const char* what;
    int x0, y0, x1, y1;  // region searched
    Box expected;
  };
  // The searched regions are larger than the digits on every side, so a stray white pixel nearby
  // would widen the box and fail. The arrowhead's regions stop at row 148 and resume at 152 to
  // leave out the line itself; its halves mirror each other about row 150.
  const Case cases[] = {
      {"digit 1", 38, 118, 52, 145, {42, 125, 46, 138}},
      {"digit 2", 362, 128, 380, 155, {366, 135, 374, 148}},
      {"digit 3", 250, 240, 267, 263, {256, 245, 264, 258}},
      {"digit 4", 292, 276, 310, 298, {296, 280, 304, 293}},
      // Off the line; its tip, on the line, reaches x = 69.
      {"arrowhead 1 above the line", 50, 135, 75, 148, {56, 141, 68, 148}},
      {"arrowhead 1 below the line", 50, 152, 75, 165, {56, 152, 68, 159}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(whiteBounds(c.x0, c.y0, c.x1, c.y1), c.expected) << c.what;
  }
}

// The set's own layer, against the escape rule written out plainly, on a
// sample of rows.
TEST(MapOfTheSet, BlackExactlyWhereTheOrbitStaysInTheDisc) {
  const assets::IndexImage map = assets::mapOfTheSet(0, assets::widestIsa());
  // Every thirteenth row from 0 to 286. Row 150, the real axis, is not among them, so three of its
  // pixels are checked separately below.
  for (int y = 0; y < 299; y += 13) {
    for (int x = 0; x < 401; ++x) {
      const double cr = (x - 300) * 0.0075;
      const double ci = (150 - y) / 120.0;
      // Starting from z = c makes the first test look at c itself: pixel (0, 0) is c = -2.25 +
      // 1.25i, whose squared size 6.625 exceeds 4, so it is outside at k = 1. A point still within
      // the disc after 249 tests counts as inside.
      double zr = cr, zi = ci;
      bool inside = true;
      for (int k = 1; k < 250 && inside; ++k) {
        inside = zr * zr + zi * zi <= 4.0;
        // The old zr is still needed for the new zi, so the new real part waits in nr.
        const double nr = zr * zr - zi * zi + cr;
        zi = 2.0 * zr * zi + ci;
        zr = nr;
      }
      ASSERT_EQ(map.at(x, y), inside ? assets::kBlack : assets::kLightGrey) << "(" << x << ", " << y << ")";
    }
  }
  EXPECT_EQ(map.at(300, 150), assets::kBlack);
  EXPECT_EQ(map.at(33, 150), assets::kLightGrey);  // c = −2.025
  EXPECT_EQ(map.at(34, 150), assets::kBlack);      // c = −1.995
}

}  // namespace
