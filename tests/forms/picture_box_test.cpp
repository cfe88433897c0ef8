// Picture-box operations on boxes standing alone: the copy's clipping, the
// refused arguments, the point's footprint, clearing and the lazy canvas.
#include <gtest/gtest.h>

#include <ostream>
#include <cctype>
#include <cfenv>
#include <limits>
#include <string>
#include <vector>

#include "forms/picture_box.hpp"
#include "testing/fixture.hpp"
#include "hand_tree.hpp"

namespace forms::testing {
namespace {

constexpr std::uint32_t kWhite = 0x00FFFFFF;
// The raster operation the copies are accepted with; the tests below expect 0x660046 and 1 to be
// refused.
constexpr std::int32_t kCopy = 0xCC0020;
const std::uint32_t kWhitePixel = pixelFromColour(kWhite);

// A 7 x 5 source whose every pixel differs from its neighbours and from white.
struct Source {
  // Declared before `pic`, which looks into these bytes: members are destroyed in reverse order,
  // so the bytes outlast this reference.
  std::vector<std::uint8_t> file;
  PictureRef pic;
  static constexpr int kW = 7, kH = 5;
  // Indexes run from 1 to 14. A step right adds 1 and a step down adds 2, so adjacent pixels
  // differ, though distant ones may repeat: (2, 0) and (0, 1) both give 3. A copy that is off by
  // one pixel therefore shows.
  static std::uint8_t index(int x, int y) { return static_cast<std::uint8_t>(1 + (x + 2 * y) % 14); }
  Source() {
    std::vector<std::vector<std::uint8_t>> rows(kH, std::vector<std::uint8_t>(kW));
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) rows[y][x] = index(x, y);
    }
    pic = makePicture(file, rows);
  }
};

Status copy(PictureBox& box, const PictureRef& pic, int dx, int dy, int sx, int sy, int w, int h,
            Variant rop = std::int32_t{kCopy}) {
  // The same w and h serve as destination and source size, so this helper never asks for scaling.
  // Coordinates must fit 16 bits, apart from the destination place, which is passed as float.
  return box.paintPicture(pic, float(dx), float(dy), std::int16_t(w), std::int16_t(h), std::int16_t(sx),
                          std::int16_t(sy), std::int16_t(w), std::int16_t(h), rop);
}

// "source partly left" -> "source_partly_left"
std::string testName(std::string s) {
  // googletest accepts only letters, digits and underscores in the names of parameterised tests.
  // The cast is needed because isalnum is undefined for negative char values.
  for (char& ch : s) {
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  }
  return s;
}

// The destination place, the source place and the common size of one copy, in pixels, for a 6 x 4
// box and the 7 x 5 source.
struct CopyCase {
  const char* what;
  int dx, dy, sx, sy, w, h;
};
void PrintTo(const CopyCase& c, std::ostream* os) { *os << c.what; }


class CopyClipping : public ::testing::TestWithParam<CopyCase> {};

// Every destination pixel either shows the source pixel paired with it one for
// one or, where that lies outside the picture or nothing was copied there,
// stays white.
TEST_P(CopyClipping, CopiesExactlyTheOverlap) {
  const CopyCase& c = GetParam();
  Source src;
  PictureBox box = makeBox(6, 4);
  // A copy that is clipped, wholly outside or empty is still a success; only its visible effect
  // differs.
  ASSERT_EQ(copy(box, src.pic, c.dx, c.dy, c.sx, c.sy, c.w, c.h), Status::Ok);
  const Canvas& canvas = box.canvas();
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 6; ++x) {
      // Works back from the destination pixel to its source. With dx 0 and sx -2, column 0 pairs
      // with source column -2, outside the picture, and stays white; column 2 pairs with source
      // column 0 and is the first to show anything.
      const int sx = x - c.dx + c.sx, sy = y - c.dy + c.sy;
      const bool inCopy = x >= c.dx && x < c.dx + c.w && y >= c.dy && y < c.dy + c.h;
      const bool inPicture = sx >= 0 && sx < Source::kW && sy >= 0 && sy < Source::kH;
      const std::uint32_t want = inCopy && inPicture ? kStandardPalette[Source::index(sx, sy)] : kWhitePixel;
      EXPECT_EQ(canvas.at(x, y), want) << c.what << " at (" << x << ", " << y << ")";
    }
  }
}

// The cases cross each edge of the picture singly and then mix source and destination clipping.
// For dx -3, sx 1 and width 7, the copy spans box columns 0 to 3, which pair with source columns 4
// to 7; column 7 is past the picture, so only three columns change.
INSTANTIATE_TEST_SUITE_P(
    Table, CopyClipping,
    ::testing::Values(CopyCase{"inside, even start", 1, 1, 2, 1, 4, 3}, CopyCase{"odd source x", 0, 0, 1, 0, 5, 4},
                      CopyCase{"odd source x, odd width", 1, 0, 3, 2, 3, 3},
                      CopyCase{"source partly left of the picture", 0, 0, -2, 0, 5, 3},
                      CopyCase{"source partly right of the picture", 0, 0, 4, 0, 6, 3},
                      CopyCase{"source partly above the picture", 0, 0, 0, -2, 4, 4},
                      CopyCase{"source partly below the picture", 0, 0, 1, 3, 4, 4},
                      CopyCase{"source wholly left", 0, 0, -9, 0, 4, 4},
                      CopyCase{"source wholly right", 0, 0, 7, 0, 4, 4},
                      CopyCase{"source wholly above", 0, 0, 0, -5, 4, 4},
                      CopyCase{"source wholly below", 0, 0, 0, 5, 4, 4},
                      CopyCase{"destination partly left and above", -2, -1, 0, 0, 5, 4},
                      CopyCase{"destination partly right and below", 3, 2, 0, 0, 5, 3},
                      CopyCase{"destination wholly outside", 6, 0, 0, 0, 3, 3},
                      CopyCase{"destination outside by an odd amount, odd source", -3, 0, 1, 1, 7, 4},
                      CopyCase{"source larger than the picture on every side", -1, -1, -2, -2, 12, 10},
                      CopyCase{"empty rectangle", 1, 1, 0, 0, 0, 0}),
    [](const ::testing::TestParamInfo<CopyCase>& p) { return testName(p.param.what); });

TEST(PaintPicture, RefusesWhatItCannotDo) {
  Source src;
  PictureBox box = makeBox(6, 4);
  EXPECT_EQ(copy(box, src.pic, 0, 0, 0, 0, 2, 2, std::int32_t{0x660046}), Status::InvalidArgument);
  // Scaling: destination size differs from the source size.
  EXPECT_EQ(box.paintPicture(src.pic, 0, 0, std::int16_t(4), std::int16_t(2), std::int16_t(0), std::int16_t(0),
                             std::int16_t(2), std::int16_t(2), std::int32_t{kCopy}),
            Status::InvalidArgument);
  EXPECT_EQ(copy(box, src.pic, 0, 0, 0, 0, -2, 2), Status::InvalidArgument);
  // A picture object without an image and a null reference get the same status, one that differs
  // from that of a bad argument.
  EXPECT_EQ(copy(box, std::make_shared<const Picture>(), 0, 0, 0, 0, 2, 2), Status::NoPicture);
  EXPECT_EQ(copy(box, nullptr, 0, 0, 0, 0, 2, 2), Status::NoPicture);
  // Everything else is omitted, which the next test shows to be valid, so the refusal can only
  // come from the NaN.
  EXPECT_EQ(box.paintPicture(src.pic, std::numeric_limits<float>::quiet_NaN(), 0, {}, {}, {}, {}, {}, {}, {}),
            Status::InvalidArgument);
  // Nothing of the refused calls reached the drawing.
  for (std::uint32_t p : box.canvas().pixels()) EXPECT_EQ(p, kWhitePixel);
}

TEST(PaintPicture, OmittedArgumentsCopyTheWholePicture) {
  Source src;
  PictureBox box = makeBox(8, 6);
  // An omitted size means the picture's own, 7 x 5, and an omitted source place means its top-left
  // corner. From (1, 1) the copy ends exactly at (7, 5), the last pixel of the box.
  ASSERT_EQ(box.paintPicture(src.pic, 1, 1, {}, {}, {}, {}, {}, {}, {}), Status::Ok);
  EXPECT_EQ(box.canvas().at(1, 1), kStandardPalette[Source::index(0, 0)]);
  EXPECT_EQ(box.canvas().at(7, 5), kStandardPalette[Source::index(6, 4)]);
  EXPECT_EQ(box.canvas().at(0, 0), kWhitePixel);
}

TEST(PaintPicture, TwipsBoxMeasuresEverythingInTwips) {
  Source src;
  PictureBox box = makeBox(6, 4);
  box.scaleMode = 1;
  // (15, 0) twips = pixel (1, 0); source (30, 15) = (2, 1); 45 x 30 twips = 3 x 2 pixels.
  ASSERT_EQ(box.paintPicture(src.pic, 15.f, 0.f, std::int16_t(45), std::int16_t(30), std::int16_t(30),
                             std::int16_t(15), std::int16_t(45), std::int16_t(30), std::int32_t{kCopy}),
            Status::Ok);
  EXPECT_EQ(box.canvas().at(1, 0), kStandardPalette[Source::index(2, 1)]);
  // Third column and second row of the copy: destination 1 + 2 and 0 + 1, source 2 + 2 and 1 + 1.
  // The column after it must still be white.
  EXPECT_EQ(box.canvas().at(3, 1), kStandardPalette[Source::index(4, 2)]);
  EXPECT_EQ(box.canvas().at(4, 1), kWhitePixel);
  EXPECT_EQ(box.canvas().at(0, 0), kWhitePixel);
}

TEST(PaintPicture, FractionalPlaceFallsOnThePixelThatContainsIt) {
  Source src;
  PictureBox box = makeBox(6, 4);
  // Places are rounded down, not towards zero: truncating -0.25 would give row 0 and the pixel
  // would show. Likewise 1.75 goes to column 1, where rounding to nearest would give 2.
  ASSERT_EQ(box.paintPicture(src.pic, 1.75f, -0.25f, std::int16_t(1), std::int16_t(1), std::int16_t(0),
                             std::int16_t(1), std::int16_t(1), std::int16_t(1), std::int32_t{kCopy}),
            Status::Ok);
  // x 1.75 -> 1; y -0.25 -> -1, outside: nothing shows.
  for (std::uint32_t p : box.canvas().pixels()) EXPECT_EQ(p, kWhitePixel);
  ASSERT_EQ(box.paintPicture(src.pic, 1.75f, 0.5f, std::int16_t(1), std::int16_t(1), std::int16_t(0),
                             std::int16_t(1), std::int16_t(1), std::int16_t(1), std::int32_t{kCopy}),
            Status::Ok);
  EXPECT_EQ(box.canvas().at(1, 0), kStandardPalette[Source::index(0, 1)]);
}

// Number of pixels of `colour` in the canvas, and their bounding box.
struct Footprint {
  int count = 0;
  Rect box;
};
Footprint footprint(const Canvas& c, std::uint32_t pixel) {
  Footprint f;
  for (int y = 0; y < c.height(); ++y) {
    for (int x = 0; x < c.width(); ++x) {
      if (c.at(x, y) == pixel) {
        ++f.count;
        // Starts from the default empty rectangle, which unite must ignore; a single pixel at (4,
        // 3) then gives {4, 3, 1, 1} and not a box reaching back to (0, 0). With no match the box
        // stays empty.
        f.box = f.box.unite({x, y, 1, 1});
      }
    }
  }
  return f;
}

constexpr std::int32_t kRed = 255;
// Drawing calls take colour values but the canvas stores pixels, so comparisons need the converted
// form.
const std::uint32_t kRedPixel = pixelFromColour(kRed);

// A pen width and a place, with the number of red pixels expected in a 20 x 12 box and the
// rectangle around them.
struct DotCase {
  int width;
  float x, y;
  int count;
  Rect box;
};
void PrintTo(const DotCase& c, std::ostream* os) { *os << "width " << c.width << " at (" << c.x << ", " << c.y << ")"; }


class Dot : public ::testing::TestWithParam<DotCase> {};

TEST_P(Dot, HasThePenWidthAroundThePixelOfThePlace) {
  const DotCase& c = GetParam();
  PictureBox box = makeBox(20, 12);
  ASSERT_EQ(box.setDrawWidth(std::int16_t(c.width)), Status::Ok);
  ASSERT_EQ(box.pset(2, c.x, c.y, kRed), Status::Ok);
  const Footprint f = footprint(box.canvas(), kRedPixel);
  EXPECT_EQ(f.count, c.count);
  EXPECT_EQ(f.box, c.box);
}

// The place is rounded down first, so (10.6, 6.99) draws the same disc as (10, 6). Odd widths are
// centred on that pixel; width 2 extends right and down from it. Width 5 at (0, 0) keeps columns
// and rows 0 to 2, nine pixels less the missing corner, which makes 8; at (19.5, 11) the opposite
// corner gives 8 in the same way.
INSTANTIATE_TEST_SUITE_P(
    Table, Dot,
    ::testing::Values(DotCase{1, 4.f, 3.f, 1, {4, 3, 1, 1}}, DotCase{1, 4.9f, 3.2f, 1, {4, 3, 1, 1}},
                      DotCase{2, 4.f, 3.f, 4, {4, 3, 2, 2}}, DotCase{3, 4.f, 3.f, 9, {3, 2, 3, 3}},
                      // A disc: the 5 x 5 square without its four corners.
                      DotCase{5, 10.f, 6.f, 21, {8, 4, 5, 5}}, DotCase{5, 10.6f, 6.99f, 21, {8, 4, 5, 5}},
                      // Clipped at the top-left corner: the quarter of the disc that is inside.
                      DotCase{5, 0.f, 0.f, 8, {0, 0, 3, 3}},
                      // Clipped at the bottom-right corner.
                      DotCase{5, 19.5f, 11.f, 8, {17, 9, 3, 3}},
                      // Wholly outside.
                      DotCase{5, -3.f, 5.f, 0, {}}, DotCase{3, 25.f, 5.f, 0, {}},
                      // Far beyond the box, even with the widest pen.
                      DotCase{1, 3e30f, -3e30f, 0, {}}),
    [](const ::testing::TestParamInfo<DotCase>& p) {
      // Widths repeat in the table, so the index is what keeps the generated names unique.
      return "width" + std::to_string(p.param.width) + "_case" + std::to_string(p.index);
    });

TEST(PSet, TwipsPlaceIsDividedByFifteen) {
  PictureBox box = makeBox(20, 12);
  box.scaleMode = 1;
  // 150 / 15 is 10 and 44 / 15 is about 2.93, which rounds down to 2.
  ASSERT_EQ(box.pset(2, 150.f, 44.f, kRed), Status::Ok);  // pixel (10, 2)
  EXPECT_EQ(footprint(box.canvas(), kRedPixel).box, (Rect{10, 2, 1, 1}));
}

TEST(PSet, WidestPenCoversTheBox) {
  PictureBox box = makeBox(20, 12);
  // The largest 16-bit width: the disc reaches far past every corner of the box, so all 240 pixels
  // turn red.
  ASSERT_EQ(box.setDrawWidth(32767), Status::Ok);
  ASSERT_EQ(box.pset(2, 10.f, 6.f, kRed), Status::Ok);
  EXPECT_EQ(footprint(box.canvas(), kRedPixel).count, 20 * 12);
}

TEST(PSet, RefusesBadArguments) {
  PictureBox box = makeBox(20, 12);
  // -1 and 0x1000000 lie just outside the range 0 to 0xFFFFFF, one on each side.
  EXPECT_EQ(box.pset(2, 1.f, 1.f, -1), Status::InvalidArgument);
  EXPECT_EQ(box.pset(2, 1.f, 1.f, 0x1000000), Status::InvalidArgument);
  EXPECT_EQ(box.pset(0, 1.f, 1.f, kRed), Status::InvalidArgument);
  EXPECT_EQ(box.pset(2, std::numeric_limits<float>::quiet_NaN(), 1.f, kRed), Status::InvalidArgument);
  EXPECT_EQ(box.setDrawWidth(0), Status::InvalidArgument);
  EXPECT_EQ(box.setDrawWidth(-5), Status::InvalidArgument);
  EXPECT_EQ(box.setScaleMode(2), Status::InvalidArgument);
  EXPECT_EQ(box.setScaleMode(0), Status::InvalidArgument);
  // A refused setter must leave the old value in place: 1 is the default width and 3 the mode
  // makeBox set. The accepted call below shows that the setter does work.
  EXPECT_EQ(box.drawWidth, 1);
  EXPECT_EQ(box.scaleMode, 3);
  EXPECT_EQ(box.setScaleMode(1), Status::Ok);
  EXPECT_EQ(box.scaleMode, 1);
}

// The box holds a picture smaller than itself, so clearing must bring back
// both the picture and the back colour around it.
struct BoxWithPicture {
  Source src;
  // At 10 x 8 around a 7 x 5 picture, columns 7 to 9 and rows 5 to 7 show the back colour.
  // Declared after `src`, the box is destroyed while the picture's bytes still exist.
  PictureBox box = makeBox(10, 8, 0x00123456);
  BoxWithPicture() {
    box.picture = src.pic;
  }
};

TEST(Cls, RestoresBackColourAndPictureExactly) {
  // Two boxes built alike: `fresh` is never drawn on, so its pixels serve as the reference for
  // `drawn` after the clear.
  BoxWithPicture fresh, drawn;
  const std::vector<std::uint32_t> clean = fresh.box.canvas().pixels();
  ASSERT_EQ(drawn.box.setDrawWidth(3), Status::Ok);
  // Width 3 around (6, 4), the picture's last pixel, covers columns 5 to 7 and rows 3 to 5, so the
  // clear has to restore both sides of the picture's edge.
  ASSERT_EQ(drawn.box.pset(2, 6.f, 4.f, kRed), Status::Ok);   // over picture and ground
  ASSERT_EQ(drawn.box.pset(2, 9.f, 7.f, kRed), Status::Ok);   // ground only, clipped
  ASSERT_EQ(copy(drawn.box, drawn.src.pic, 3, 2, 1, 1, 4, 3), Status::Ok);
  // Makes sure the drawing changed something; without it, a box that ignored the three calls would
  // pass.
  ASSERT_NE(drawn.box.canvas().pixels(), clean);
  ASSERT_EQ(drawn.box.cls(), Status::Ok);
  EXPECT_EQ(drawn.box.canvas().pixels(), clean);
}

TEST(Cls, TouchesOnlyWhatWasDrawnSinceTheLastClear) {
  BoxWithPicture b;
  (void)b.box.canvas();
  (void)b.box.takeDirty();
  // The canvas was made and its dirty area taken just before, because a new canvas marks the whole
  // box and would hide the single pixel expected here.
  ASSERT_EQ(b.box.pset(2, 2.f, 2.f, kRed), Status::Ok);
  ASSERT_EQ(b.box.cls(), Status::Ok);
  EXPECT_EQ(b.box.takeDirty(), (Rect{2, 2, 1, 1}));
  // Nothing was drawn since the previous clear, so this one has nothing to restore and must report
  // no dirty area.
  ASSERT_EQ(b.box.cls(), Status::Ok);
  EXPECT_TRUE(b.box.takeDirty().empty());
}

TEST(SetPicture, ErasesTheDrawingAndShowsTheNewPicture) {
  BoxWithPicture b;
  ASSERT_EQ(b.box.pset(2, 8.f, 6.f, kRed), Status::Ok);
  // An empty Picture object is how a box is told to show no picture; the null reference at the end
  // of the test is refused instead.
  ASSERT_EQ(b.box.setPicture(std::make_shared<const Picture>()), Status::Ok);
  const std::uint32_t ground = pixelFromColour(0x00123456);
  for (std::uint32_t p : b.box.canvas().pixels()) EXPECT_EQ(p, ground);
  // The drawing is gone for good: a clear afterwards changes nothing.
  ASSERT_EQ(b.box.cls(), Status::Ok);
  for (std::uint32_t p : b.box.canvas().pixels()) EXPECT_EQ(p, ground);
  EXPECT_EQ(b.box.setPicture(nullptr), Status::InvalidArgument);
}

TEST(Canvas, IsMadeOnlyWhenSomethingIsDrawn) {
  BoxWithPicture b;
  PictureRef out;
  // Reading the picture, changing settings, clearing and setting a picture must all work without a
  // canvas, and must leave nothing marked dirty.
  ASSERT_EQ(b.box.getPicture(out), Status::Ok);
  EXPECT_EQ(out, b.src.pic);
  ASSERT_EQ(b.box.setScaleMode(3), Status::Ok);
  ASSERT_EQ(b.box.setDrawWidth(5), Status::Ok);
  ASSERT_EQ(b.box.cls(), Status::Ok);
  ASSERT_EQ(b.box.setPicture(b.src.pic), Status::Ok);
  EXPECT_FALSE(b.box.hasCanvas());
  EXPECT_TRUE(b.box.takeDirty().empty());
  ASSERT_EQ(b.box.pset(2, 1.f, 1.f, kRed), Status::Ok);
  EXPECT_TRUE(b.box.hasCanvas());
  // The first drawing shows the whole box: ground and picture are new as well.
  EXPECT_EQ(b.box.takeDirty(), (Rect{0, 0, 10, 8}));
}

TEST(Operations, LeaveTheFloatingPointFlagsClear) {
  Source src;
  PictureBox box = makeBox(6, 4);
  // Floating-point flags stay set until something clears them. They are raised by hand here so
  // that a flag left over from earlier work is present when the operation starts; it must neither
  // fail the call nor survive it.
  std::feraiseexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
  ASSERT_EQ(box.pset(2, 1.f, 1.f, kRed), Status::Ok);
  EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
  std::feraiseexcept(FE_OVERFLOW);
  // A raster operation of 1 is refused, and the early way out has to clear the flags as well.
  EXPECT_EQ(copy(box, src.pic, 0, 0, 0, 0, 2, 2, std::int32_t{1}), Status::InvalidArgument);
  EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
  std::feraiseexcept(FE_DIVBYZERO);
  PictureRef out;
  // Even a plain read that does no arithmetic clears them, so a later floating-point check cannot
  // pick up an old flag.
  ASSERT_EQ(box.getPicture(out), Status::Ok);
  EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
}

}  // namespace
}  // namespace forms::testing
