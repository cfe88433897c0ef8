/*
 * Checks the two finished frame sheets: header, row padding, the place of single frames and the
 * light grey between and beside them. The Sheets fixture renders both sheets once, and its helpers
 * compare a region with a separately rendered frame or scan part of a row for grey. Expected
 * positions come from tables of literal numbers, which are also held against FrameSheet's own
 * left() and top().
 */
#include <gtest/gtest.h>

#include <vector>

#include "assets/frame.hpp"
#include "assets/frame_sheet.hpp"
#include "assets/palette.hpp"
#include "assets/sheet.hpp"
#include "bitmap_reader.hpp"

namespace {

using assets::FrameSheet;
using assets::Route;
using assets_test::BitmapReader;

// Both sheets, rendered once for the whole binary.
class Sheets : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    longSheet_ = new std::vector<std::uint8_t>(assets::renderSheet(Route::Long, 0, assets::widestIsa()));
    shortSheet_ = new std::vector<std::uint8_t>(assets::renderSheet(Route::Short, 0, assets::widestIsa()));
  }
  static void TearDownTestSuite() {
    delete longSheet_;
    delete shortSheet_;
  }
  // Valid only between the suite's set-up and tear-down, since the pointers are dereferenced
  // unchecked.
  static const std::vector<std::uint8_t>& sheet(Route route) {
    return route == Route::Long ? *longSheet_ : *shortSheet_;
  }

  // Whether the picture of frame n sits at its place on its sheet.
  static testing::AssertionResult frameInPlace(Route route, int n, int left, int top) {
    const BitmapReader file(sheet(route));
    // The sheet was rendered with widestIsa() and this frame with Isa::Portable, so a match also
    // shows that both give the same pixels.
    const std::vector<std::uint8_t> frame = assets::renderFrame(route, n, assets::Isa::Portable);
    for (int y = 0; y < FrameSheet::kFrameHeight; ++y) {
      for (int x = 0; x < FrameSheet::kFrameWidth; ++x) {
        // A rendered frame holds one byte per pixel in rows of 400, while the reader unpacks the
        // sheet's two pixels per byte.
        if (file.at(left + x, top + y) != frame[static_cast<std::size_t>(y * 400 + x)]) {
          return testing::AssertionFailure() << "frame " << n << " differs at (" << x << ", " << y << ")";
        }
      }
    }
    return testing::AssertionSuccess();
  }

  // Covers fromX up to but not including toX.
  static bool rowIsGrey(Route route, int y, int fromX, int toX) {
    const BitmapReader file(sheet(route));
    for (int x = fromX; x < toX; ++x) {
      if (file.at(x, y) != assets::kLightGrey) {
        return false;
      }
    }
    return true;
  }

 private:
  static inline std::vector<std::uint8_t>* longSheet_ = nullptr;
  static inline std::vector<std::uint8_t>* shortSheet_ = nullptr;
};

TEST_F(Sheets, HeaderOfEverySheet) {
  for (Route route : {Route::Long, Route::Short}) {
    // 16379 pixels take 8190 bytes, padded to 8192; times 2663 rows that is 21,815,296.
    assets_test::expectBitmapHeader(sheet(route), 16379, 2663, 21'815'296);
  }
  EXPECT_TRUE(std::equal(sheet(Route::Long).begin(), sheet(Route::Long).begin() + 118,
                         sheet(Route::Short).begin()));
}

TEST_F(Sheets, EveryBitAfterARowsLastPixelIsZero) {
  for (Route route : {Route::Long, Route::Short}) {
    const BitmapReader file(sheet(route));
    const std::vector<std::uint8_t>& f = sheet(route);
    ASSERT_EQ(file.stride(), 8192u);
    for (int y = 0; y < FrameSheet::kHeight; ++y) {
      const std::size_t row = file.rowStart(y);
      // The last pixel, x = 16378, is the high half of byte 8189, so the low half and two more
      // bytes are padding.
      ASSERT_EQ(f[row + 8189] & 0x0F, 0) << "row " << y;
      ASSERT_EQ(f[row + 8190], 0) << "row " << y;
      ASSERT_EQ(f[row + 8191], 0) << "row " << y;
    }
  }
}

struct Placement {
  Route route;
  int n;
  int left, top;
  int belowFrame;  // frame whose top row is the copy's 300th row, or 0 for light grey
};

TEST_F(Sheets, FramesLieOnTheGrid) {
  const Placement cases[] = {
      {Route::Long, 1, 0, 0, 0},        {Route::Long, 40, 15600, 0, 0},
      {Route::Long, 41, 0, 301, 81},    {Route::Long, 80, 15600, 301, 120},
      {Route::Long, 81, 0, 600, 0},     {Route::Long, 120, 15600, 600, 0},
      {Route::Long, 121, 0, 901, 0},    {Route::Long, 160, 15600, 901, 0},
      {Route::Long, 320, 15600, 2101, 0}, {Route::Short, 1, 0, 0, 0},
      {Route::Short, 80, 15600, 301, 0},
  };
  for (const Placement& c : cases) {
    ASSERT_EQ(FrameSheet::left(c.n), c.left);
    ASSERT_EQ(FrameSheet::top(c.n), c.top);
    EXPECT_TRUE(frameInPlace(c.route, c.n, c.left, c.top));
    // A copy is one row taller than its picture, and the last row may fall on the next frame's
    // first. Frame 41 starts at 301, so its copy ends at row 600, exactly where frame 81 starts.
    const int copyLastRow = c.top + FrameSheet::kCopyHeight - 1;
    if (c.belowFrame == 0) {
      EXPECT_TRUE(rowIsGrey(c.route, copyLastRow, c.left, c.left + 400)) << "below frame " << c.n;
    } else {
      EXPECT_EQ(FrameSheet::top(c.belowFrame), copyLastRow);
      // The lower frame is compared whole, so a grey row written over its top row would be caught.
      EXPECT_TRUE(frameInPlace(c.route, c.belowFrame, c.left, copyLastRow));
    }
  }
}

TEST_F(Sheets, SeparatorsAndBlankAreasAreLightGrey) {
  // Row 600 is left out on purpose: on the long sheet it is the top row of frames 81 to 120. The
  // short sheet ends with frame 80, so there rows 600 and 601 are grey.
  const int longGreyRows[] = {299, 300, 899, 900, 1200, 1500, 1800, 2100, 2400, 2662};
  for (int y : longGreyRows) {
    EXPECT_TRUE(rowIsGrey(Route::Long, y, 0, FrameSheet::kWidth)) << "long sheet row " << y;
  }
  const int shortGreyRows[] = {299, 300, 600, 601, 1500, 2662};
  for (int y : shortGreyRows) {
    EXPECT_TRUE(rowIsGrey(Route::Short, y, 0, FrameSheet::kWidth)) << "short sheet row " << y;
  }
  for (Route route : {Route::Long, Route::Short}) {
    for (int y = 0; y < FrameSheet::kHeight; ++y) {
      // The 40 columns of 400 pixels end at x = 16000; the remaining 379 columns stay blank at
      // every height.
      ASSERT_TRUE(rowIsGrey(route, y, 16000, FrameSheet::kWidth)) << "blank columns, row " << y;
    }
  }
}

}  // namespace
