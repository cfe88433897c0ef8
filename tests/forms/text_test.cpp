// Text: UTF-8 reading, the choice of face, metrics, and the pixels drawn.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "forms/text/fonts.hpp"
#include "forms/text/utf8.hpp"

namespace forms::text {
namespace {

constexpr std::uint32_t kGround = 0xFF102030u;
constexpr std::uint32_t kInk = 0xFFF0E0D0u;

FontSpec font(const char* face, double points, bool bold = false) {
  FontSpec f;
  f.face = face;
  // Sizes are held in ten-thousandths of a point, and the added half rounds to nearest: 8.25 gives
  // 82500.5, cut to 82500.
  f.size = static_cast<std::uint32_t>(points * 10000.0 + 0.5);
  f.bold = bold;
  return f;
}

// Every canvas starts as plain ground with the text at (2, 2), so two results of the same size can
// be compared pixel for pixel.
Canvas drawn(Fonts& fonts, const FontSpec& f, std::string_view s, int w = 160, int h = 40) {
  Canvas c(w, h, kGround);
  fonts.draw(c, c.bounds(), f, s, 2, 2, kInk);
  return c;
}

// Counts blended edge pixels as well as full ink, since anything that is not exactly the ground
// counts.
int inked(const Canvas& c) {
  int n = 0;
  for (auto p : c.pixels()) n += p != kGround;
  return n;
}

// --- UTF-8 ------------------------------------------------------------------

struct Utf8Case {
  const char* name;
  std::string bytes;
  char32_t first;
  // For malformed input this is 1 however long the sequence claimed to be, so reading resumes at
  // the very next byte and a good character there is not lost.
  std::size_t consumed;
};

TEST(Utf8, ReadsOneCodePointAndMovesPastIt) {
  const Utf8Case cases[] = {
      {"ascii", "A", U'A', 1},
      {"two bytes (Cyrillic Zhe)", "\xD0\x96", U'\u0416', 2},
      {"three bytes (euro)", "\xE2\x82\xAC", U'\u20AC', 3},
      {"four bytes", "\xF0\x9F\x98\x80", U'\U0001F600', 4},
      {"lone continuation byte", "\x80z", U'\uFFFD', 1},
      {"cut off at the end", "\xE2\x82", U'\uFFFD', 1},
      {"bad continuation", "\xD0z", U'\uFFFD', 1},
      {"overlong", "\xC0\x80", U'\uFFFD', 1},
      {"surrogate", "\xED\xA0\x80", U'\uFFFD', 1},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", U'\uFFFD', 1},
      {"invalid lead", "\xFF", U'\uFFFD', 1},
  };
  for (const auto& c : cases) {
    std::size_t i = 0;
    EXPECT_EQ(nextCodePoint(c.bytes, i), c.first) << c.name;
    EXPECT_EQ(i, c.consumed) << c.name;
  }
}

TEST(Utf8, EveryByteOfMalformedInputIsVisitedOnce) {
  // Six bytes give five code points: "a", one replacement each for E2 and 82, the Cyrillic letter
  // from D0 96, and one for the cut-off F0. The loop ends only because each call moves the index
  // on.
  const std::string s = "a\xE2\x82\xD0\x96\xF0";
  std::size_t i = 0;
  std::u32string out;
  while (i < s.size()) out += nextCodePoint(s, i);
  EXPECT_EQ(i, s.size());
  EXPECT_EQ(out, U"a\uFFFD\uFFFD\u0416\uFFFD");
}

// --- faces and metrics ------------------------------------------------------

TEST(Fonts, ArialAndMsSansSerifAreTheSameFaceTimesIsAnother) {
  Fonts fonts;
  const auto arial = drawn(fonts, font("Arial", 12, true), "Slow Fast");
  const auto sans = drawn(fonts, font("MS Sans Serif", 12, true), "Slow Fast");
  const auto times = drawn(fonts, font("Times New Roman", 12, true), "Slow Fast");
  EXPECT_EQ(arial.pixels(), sans.pixels());
  EXPECT_NE(arial.pixels(), times.pixels());
  // Face names are matched without regard to case.
  EXPECT_EQ(drawn(fonts, font("times new roman", 12, true), "Slow Fast").pixels(), times.pixels());
}

TEST(Fonts, BoldAndSizeComeFromTheFont) {
  Fonts fonts;
  const auto regular = font("Arial", 12), bold = font("Arial", 12, true), big = font("Arial", 24);
  EXPECT_GT(fonts.measure(bold, "MANDELBROT"), fonts.measure(regular, "MANDELBROT"));
  EXPECT_GT(fonts.measure(big, "MANDELBROT"), fonts.measure(regular, "MANDELBROT"));
  // 8.25 points is 11 pixels on a 96 dpi desktop; the line holds the ascent and
  // descent of the face at that em height.
  const auto small = fonts.metrics(font("MS Sans Serif", 8.25));
  EXPECT_GE(small.height(), 11);
  EXPECT_LE(small.height(), 14);
  // 24 points is 32 pixels at 96 dpi, nearly three times the small em. With a small line of 11 to
  // 14 pixels, the bound lies between 20 and 26.
  EXPECT_GT(fonts.metrics(big).height(), 2 * small.height() - 2);
}

TEST(Fonts, WidthIsTheSumOfTheAdvances) {
  Fonts fonts;
  const auto f = font("MS Sans Serif", 8.25);
  const int space = fonts.measure(f, " "), zero = fonts.measure(f, "0");
  EXPECT_GT(space, 0);
  EXPECT_GT(zero, space);
  // Two spaces and then three make the five. The "1" is counted as a second zero, so this also
  // requires the two digits to share one advance.
  EXPECT_EQ(fonts.measure(f, "  0   1"), 5 * space + 2 * zero);
  EXPECT_EQ(fonts.measure(f, ""), 0);
}

// --- drawing ----------------------------------------------------------------

TEST(Fonts, FullCoverageIsTheInkAndEdgesBlendTowardsTheGround) {
  Fonts fonts;
  const auto c = drawn(fonts, font("Arial", 14.25, true), "Path");
  int full = 0, partial = 0;
  for (auto p : c.pixels()) {
    if (p == kGround) continue;
    // Blending must leave the canvas opaque, so the top byte stays FF on edge pixels too.
    EXPECT_EQ(p >> 24, 0xFFu);
    if (p == kInk) {
      ++full;
      continue;
    }
    ++partial;
    // Every channel lies between the ground's and the ink's.
    for (int shift : {0, 8, 16}) {
      // Channels are checked one by one, because comparing whole pixel values would let the
      // highest channel hide an error in the lower ones. Red, for instance, must stay within 10 to
      // F0.
      const auto v = (p >> shift) & 0xFF, g = (kGround >> shift) & 0xFF, i = (kInk >> shift) & 0xFF;
      EXPECT_GE(v, std::min(g, i));
      EXPECT_LE(v, std::max(g, i));
    }
  }
  EXPECT_GT(full, 30);
  EXPECT_GT(partial, 0);
}

TEST(Fonts, TextStandsOnItsLineFromTheGivenTopLeft) {
  Fonts fonts;
  const auto f = font("Times New Roman", 20.25, true);
  const auto line = fonts.metrics(f);
  Canvas c(120, 60, kGround);
  // "H" has no descender, so its lowest row is the one just above the baseline. With the line's
  // top at 5, that is row 5 + ascent - 1.
  fonts.draw(c, c.bounds(), f, "HH", 10, 5, kInk);
  // The starting values lie outside any real result, so a blank canvas leaves bottom at -1 and
  // left at 120 and the checks below fail.
  int top = c.height(), bottom = -1, left = c.width();
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x)
      if (c.at(x, y) != kGround) top = std::min(top, y), bottom = std::max(bottom, y), left = std::min(left, x);
  // Capitals sit on the baseline and rise above it, below the top of the line.
  EXPECT_EQ(bottom, 5 + line.ascent - 1);
  EXPECT_GT(top, 5);
  // The pen starts at x = 10; the three pixels of slack allow for the blank space a glyph may have
  // on its left.
  EXPECT_GE(left, 10);
  EXPECT_LE(left, 13);
}

TEST(Fonts, NothingOutsideTheClipOrTheCanvasIsTouched) {
  Fonts fonts;
  const auto f = font("Times New Roman", 48, true);
  // The clip lies well within the 60 x 40 canvas, which leaves ground on all four sides where
  // stray ink would show.
  const Rect clip{10, 8, 30, 20};
  Canvas c(60, 40, kGround);
  // Starting left of and above the canvas: the text runs off every edge.
  fonts.draw(c, clip, f, " MANDELBROT SET", -25, -12, kInk);
  int inside = 0;
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) {
      if (clip.contains(x, y)) {
        inside += c.at(x, y) != kGround;
      } else {
        // An assertion rather than an expectation, so a broken clip stops at the first stray pixel
        // instead of reporting hundreds.
        ASSERT_EQ(c.at(x, y), kGround) << x << "," << y;
      }
    }
  // Without this the test would also pass if nothing at all were drawn.
  EXPECT_GT(inside, 0);
  Canvas tiny(3, 3, kGround);
  // The clip is far larger than the canvas, so here only the canvas's own bounds can limit the
  // writing.
  fonts.draw(tiny, {-100, -100, 1000, 1000}, f, "W", -5, -30, kInk);  // no access outside it
}

TEST(Fonts, MalformedAndMissingCharactersDrawWithoutFault) {
  Fonts fonts;
  const auto f = font("Arial", 12);
  // A character the face lacks is drawn as its missing-glyph box; bad bytes as
  // the replacement character.
  EXPECT_GT(inked(drawn(fonts, f, "\xE4\xB8\xAD")), 0);
  EXPECT_GT(inked(drawn(fonts, f, "\xE2\x82")), 0);
  // Spaces advance the pen but must leave no ink, not even a missing-glyph box.
  EXPECT_EQ(inked(drawn(fonts, f, "   ")), 0);
}

TEST(Fonts, SamePixelsEveryTimeWhateverTheEnvironmentAsksOfFreeType) {
  const auto f = font("MS Sans Serif", 8.25);
  const std::string scale = "  0                       1                        2                       3";
  Fonts first;
  const auto reference = drawn(first, f, scale, 260, 20);
  EXPECT_EQ(drawn(first, f, scale, 260, 20).pixels(), reference.pixels());  // from the caches

  // FreeType reads hinting choices from the environment when a library starts.
  const char* saved = std::getenv("FREETYPE_PROPERTIES");
  // Copied because the setenv call below may invalidate the pointer getenv returned.
  const std::string keep = saved ? saved : "";
  setenv("FREETYPE_PROPERTIES", "truetype:interpreter-version=35", 1);
  // Must be constructed after the variable is set; the first Fonts already exists and would not
  // show whether the setting is picked up.
  Fonts second;
  const auto again = drawn(second, f, scale, 260, 20);
  // Puts the environment back for later tests in the process. A variable that was not set is
  // removed, since leaving it empty would be a different state.
  if (saved) {
    setenv("FREETYPE_PROPERTIES", keep.c_str(), 1);
  } else {
    unsetenv("FREETYPE_PROPERTIES");
  }
  EXPECT_EQ(again.pixels(), reference.pixels());
}

TEST(Fonts, ExtremeSizesAreDrawnAtTheNearestUsableSize) {
  Fonts fonts;
  FontSpec zero = font("Arial", 0);
  FontSpec huge = font("Arial", 1);
  // Set directly to the largest value the field holds, about 429,497 points.
  huge.size = 0xFFFFFFFFu;
  EXPECT_GE(fonts.measure(zero, "x"), 0);
  EXPECT_GT(fonts.metrics(huge).height(), 100);
  Canvas c(50, 50, kGround);
  // Nothing is checked afterwards: the draw only has to come back without a crash or an exception.
  fonts.draw(c, c.bounds(), huge, "x", 0, 0, kInk);
}

}  // namespace
}  // namespace forms::text
