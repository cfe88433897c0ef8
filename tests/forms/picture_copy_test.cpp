// The vector expansions of a bitmap copy against the pixel-by-pixel reading of
// the picture: every start, width and clip makes the same pixels, and leaves
// the canvas around the copy as it was. The widths are chosen so that a row's
// last byte is the last byte of the file, which the sanitizer build watches.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "forms/picture_copy_rows.hpp"
#include "testing/fixture.hpp"

namespace cpu {
// Beside the type, where the test framework looks for it.
void PrintTo(Isa isa, std::ostream* os) { *os << isaName(isa); }
}  // namespace cpu

namespace forms::testing {
namespace {

constexpr std::uint32_t kSentinel = 0x12345678u;

// A picture whose neighbouring pixels differ and whose rows differ, so that a
// shifted or swapped pixel shows.
struct Sheet {
  std::vector<std::uint8_t> file;
  Picture pic;
  Sheet(int w, int h) {
    std::vector<std::vector<std::uint8_t>> rows(static_cast<std::size_t>(h), std::vector<std::uint8_t>(w));
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) rows[y][x] = static_cast<std::uint8_t>((x * 7 + y * 3 + x / 16) % 16);
    }
    file = bitmapFile(rows);
    pic = Picture::fromBitmapFile(file, 0);
  }
};

// Copies with `isa` onto a sentinel canvas and checks every canvas pixel.
void expectCopy(ExpandIsa isa, const Picture& pic, int sx, int sy, int w, int h, int dx, int dy, int canvasW,
                int canvasH) {
  const CopyPlan plan = planCopy(sx, sy, w, h, pic.width(), pic.height(), dx, dy, canvasW, canvasH);
  Canvas canvas(canvasW, canvasH, kSentinel);
  copyPictureWith(isa, pic, plan, canvas);
  const Rect d = plan.dst();
  for (int y = 0; y < canvasH; ++y) {
    for (int x = 0; x < canvasW; ++x) {
      const std::uint32_t want =
          d.contains(x, y) ? pic.pixel(plan.src.x + (x - d.x), plan.src.y + (y - d.y)) : kSentinel;
      if (canvas.at(x, y) != want) {
        ADD_FAILURE() << cpu::isaName(isa) << ": copy of " << w << " x " << h << " from (" << sx << ", " << sy
                      << ") to (" << dx << ", " << dy << "), pixel (" << x << ", " << y << ")";
        return;
      }
    }
  }
}

class VectorCopy : public ::testing::TestWithParam<ExpandIsa> {
 protected:
  void SetUp() override {
    if (!cpu::supported(GetParam())) GTEST_SKIP() << "this processor lacks " << cpu::isaName(GetParam());
  }
};

TEST_P(VectorCopy, EveryStartAndWidthOfARow) {
  // 88 pixels: 44 bytes a row, no padding, so the top row ends the file.
  const Sheet sheet(88, 3);
  for (int sx = 0; sx < 20; ++sx) {
    for (int w = 0; sx + w <= 88; ++w) expectCopy(GetParam(), sheet.pic, sx, 0, w, 3, 1, 0, 90, 3);
  }
}

TEST_P(VectorCopy, WholeRowsOfManyWidths) {
  for (int width : {1, 15, 16, 17, 31, 32, 33, 48, 63, 64, 65, 80, 400}) {
    const Sheet sheet(width, 2);
    expectCopy(GetParam(), sheet.pic, 0, 0, width, 2, 0, 0, width, 2);
    expectCopy(GetParam(), sheet.pic, 1, 0, width, 2, 0, 0, width, 2);  // odd start, last pixel alone
  }
}

TEST_P(VectorCopy, ClippedOnEverySide) {
  const Sheet sheet(120, 9);
  struct Clip {
    int sx, sy, w, h, dx, dy;
  };
  for (const Clip& c : {Clip{0, 0, 120, 9, -33, -2}, Clip{-5, -1, 120, 9, 0, 0}, Clip{3, 2, 120, 9, 7, 1},
                        Clip{1, 0, 101, 9, -1, 0}, Clip{11, 4, 77, 3, 50, 5}, Clip{-7, 0, 60, 9, -4, 0}}) {
    expectCopy(GetParam(), sheet.pic, c.sx, c.sy, c.w, c.h, c.dx, c.dy, 100, 8);
  }
}

INSTANTIATE_TEST_SUITE_P(Isa, VectorCopy,
                         ::testing::Values(ExpandIsa::Portable, ExpandIsa::Avx2, ExpandIsa::Avx512),
                         [](const ::testing::TestParamInfo<ExpandIsa>& p) { return cpu::isaName(p.param); });

TEST(VectorCopy, CopyPictureTakesASupportedRoutine) {
  EXPECT_TRUE(cpu::supported(widestExpandIsa()));
  const Sheet sheet(64, 4);
  const CopyPlan plan = planCopy(0, 0, 64, 4, 64, 4, 0, 0, 64, 4);
  Canvas viaDefault(64, 4, kSentinel), viaPortable(64, 4, kSentinel);
  copyPicture(sheet.pic, plan, viaDefault);
  copyPictureWith(ExpandIsa::Portable, sheet.pic, plan, viaPortable);
  EXPECT_EQ(viaDefault.pixels(), viaPortable.pixels());
}

}  // namespace
}  // namespace forms::testing
