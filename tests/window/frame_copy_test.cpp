// Which cell of which sheet a frame number copies, straight from the copy step.
#include <string>

#include <gtest/gtest.h>

#include "forms/errors.hpp"
#include "tests/window/session.hpp"

namespace window_test {
namespace {

using Route = Zelvar::Route;

// Rows whose copies is false carry zeros in srcX and srcY that nothing compares.
struct CopyCase {
  Route route;
  int n;
  bool copies;
  int srcX, srcY;
};

void PrintTo(const CopyCase& c, std::ostream* os) {
  *os << (c.route == Route::Long ? "long " : "short ") << c.n;
}

class FrameCopy : public ::testing::TestWithParam<CopyCase> {};

// The session is built but never run, so the trace has to hold the operations of this one
// frameCopy call alone and is checked from its first entry.
TEST_P(FrameCopy, CopiesTheFramesCellToTheViewsCorner) {
  const CopyCase c = GetParam();
  Session s;
  s.build();
  Zelvar z(s.runtime());
  z.frameNumber = static_cast<std::int16_t>(c.n);
  z.frameCopy(c.route);

  // A copy of the trace, so that the leading Cls can be erased and both routes then checked with
  // the same indexes.
  std::vector<forms::OpRecord> ops = s.runtime().trace();
  const bool isShort = c.route == Route::Short;
  // The short route empties the view first, whether or not a cell follows.
  if (isShort) {
    ASSERT_FALSE(ops.empty());
    EXPECT_EQ(ops.front().control, "Picture1");
    EXPECT_EQ(ops.front().op, "Cls");
    ops.erase(ops.begin());
  }
  // Short frame 0 leaves nothing after its Cls; long frame 321 leaves nothing at all.
  if (!c.copies) {
    EXPECT_TRUE(ops.empty());
    return;
  }
  ASSERT_EQ(ops.size(), 2u);
  EXPECT_EQ(ops[0].control, isShort ? "Picture4" : "Picture2");
  EXPECT_EQ(ops[0].op, "Picture");
  EXPECT_EQ(ops[1].control, "Picture1");
  EXPECT_EQ(ops[1].op, "PaintPicture");
  // Target corner and size, then source corner and size. The picture itself is argument 1 of
  // PaintPicture, so args[0] is argument 2 in the failure text.
  const double expected[8] = {0, 0, 400, 300, double(c.srcX), double(c.srcY), 400, 300};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(ops[1].args[i], expected[i]) << "argument " << i + 2;
}

// Within a row the left edge grows by 400 a frame: long frame 40 starts at 39 * 400 = 15600. The
// short route's second row has no upper bound, so frame 81 gives (81 - 41) * 400 = 16000.
INSTANTIATE_TEST_SUITE_P(
    Cells, FrameCopy,
    ::testing::Values(
        CopyCase{Route::Long, 1, true, 0, 0}, CopyCase{Route::Long, 40, true, 15600, 0},
        CopyCase{Route::Long, 41, true, 0, 301}, CopyCase{Route::Long, 80, true, 15600, 301},
        CopyCase{Route::Long, 81, true, 0, 600}, CopyCase{Route::Long, 120, true, 15600, 600},
        CopyCase{Route::Long, 121, true, 0, 901}, CopyCase{Route::Long, 160, true, 15600, 901},
        CopyCase{Route::Long, 161, true, 0, 1201}, CopyCase{Route::Long, 200, true, 15600, 1201},
        CopyCase{Route::Long, 201, true, 0, 1501}, CopyCase{Route::Long, 241, true, 0, 1801},
        CopyCase{Route::Long, 281, true, 0, 2101}, CopyCase{Route::Long, 320, true, 15600, 2101},
        // Off the route: beyond the end nothing matches; below 1 the first row
        // still does, to the left of the sheet.
        CopyCase{Route::Long, 321, false, 0, 0}, CopyCase{Route::Long, 0, true, -400, 0},
        CopyCase{Route::Long, -1, true, -800, 0},
        CopyCase{Route::Short, 1, true, 0, 0}, CopyCase{Route::Short, 40, true, 15600, 0},
        CopyCase{Route::Short, 41, true, 0, 301}, CopyCase{Route::Short, 80, true, 15600, 301},
        CopyCase{Route::Short, 0, false, 0, 0}, CopyCase{Route::Short, -5, false, 0, 0},
        CopyCase{Route::Short, 81, true, 16000, 301}, CopyCase{Route::Short, 122, true, 32400, 301}));

// The left edge must fit a signed 16-bit integer. Short 123 needs (123 - 41) * 400 = 32800 and
// long -81 needs (-81 - 1) * 400 = -32800, both just out of range, while short 122 still fits at
// 32400.
TEST(FrameCopy, LeftEdgeBeyondSixteenBitsIsAnOverflowBeforeAnyCopy) {
  for (const Frame& f : {Frame{Route::Short, 123}, Frame{Route::Short, 320}, Frame{Route::Long, -81}}) {
    Session s;
    s.build();
    Zelvar z(s.runtime());
    z.frameNumber = static_cast<std::int16_t>(f.n);
    EXPECT_EQ(runtimeErrorOf([&] { z.frameCopy(f.route); }), forms::ErrorKind::Overflow) << f.n;
    EXPECT_EQ(s.count("Picture1", "PaintPicture"), 0) << f.n;
  }
}

}  // namespace
}  // namespace window_test
