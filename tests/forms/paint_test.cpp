// The painters: pixels of each control kind on small canvases.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "forms/paint/painter.hpp"
#include "forms/paint/palette.hpp"
#include "forms/text/fonts.hpp"

namespace forms::paint {
namespace {

constexpr std::uint32_t kSentinel = 0xFF123456u;
constexpr std::uint32_t kTeal = 0x00808000u, kWhite = 0x00FFFFFFu, kNavy = 0x00800000u;
const std::uint32_t kWhitePx = pixelFromColour(kWhite), kTealPx = pixelFromColour(kTeal);

FontSpec sans(double points, bool bold = false) {
  FontSpec f;
  f.face = "MS Sans Serif";
  f.size = static_cast<std::uint32_t>(points * 10000.0 + 0.5);
  f.bold = bold;
  return f;
}

// A window holding one control of a kind, painted into a small canvas.
class PaintTest : public ::testing::Test {
 protected:
  PaintTest() : canvas(80, 60, kSentinel) {
    window.kind = format::Kind::Window;
    window.rect = {0, 0, 80, 60};
    window.backColour = kTeal;
  }

  template <class T>
  T& add(format::Kind kind, Rect r) {
    auto c = std::make_unique<T>();
    c->kind = kind;
    c->rect = r;
    c->parent = &window;
    T& ref = *c;
    window.children.push_back(c.get());
    owned.push_back(std::move(c));
    return ref;
  }

  // White on teal, as the path controls are.
  template <class T>
  T& addCaptioned(format::Kind kind, Rect r, const char* caption, double points) {
    T& c = add<T>(kind, r);
    c.backColour = kTeal;
    c.foreColour = kWhite;
    c.caption = caption;
    c.font = sans(points, true);
    return c;
  }

  void paint(const Control& c, const Control* focused = nullptr, Rect clip = {0, 0, 80, 60}) {
    paintControl(c, Context{canvas, clip, focused, &fonts});
  }

  // Pixels of `shade` inside r.
  int count(Rect r, std::uint32_t shade) const {
    int n = 0;
    for (int y = r.y; y < r.bottom(); ++y)
      for (int x = r.x; x < r.right(); ++x) n += canvas.at(x, y) == shade;
    return n;
  }
  // Bounding box of the pixels of `shade` inside r.
  Rect extent(Rect r, std::uint32_t shade) const {
    Rect box;
    for (int y = r.y; y < r.bottom(); ++y)
      for (int x = r.x; x < r.right(); ++x)
        if (canvas.at(x, y) == shade) box = box.unite({x, y, 1, 1});
    return box;
  }

  Window window;
  std::vector<std::unique_ptr<Control>> owned;
  text::Fonts fonts;
  Canvas canvas;
};

TEST_F(PaintTest, WindowGroundFillsTheWholeTargetInsideTheClip) {
  window.rect = {0, 0, 40, 30};  // smaller than the target: enlarged window
  paint(window, nullptr, {0, 0, 70, 60});
  EXPECT_EQ(count({0, 0, 70, 60}, kTealPx), 70 * 60);
  EXPECT_EQ(count({70, 0, 10, 60}, kSentinel), 10 * 60);
}

TEST_F(PaintTest, CommandButtonRaisedWithTheFourShadeBevel) {
  auto& b = add<CommandButton>(format::Kind::CommandButton, {10, 10, 40, 24});
  paint(b);
  const auto& p = kPalette;
  EXPECT_EQ(canvas.at(10, 10), p.highlight);   // outer lit corner
  EXPECT_EQ(canvas.at(30, 10), p.highlight);   // top edge
  EXPECT_EQ(canvas.at(10, 20), p.highlight);   // left edge
  EXPECT_EQ(canvas.at(11, 11), p.light);       // inner lit
  EXPECT_EQ(canvas.at(49, 33), p.darkShadow);  // outer shaded corner
  EXPECT_EQ(canvas.at(49, 10), p.darkShadow);  // the shaded edge owns the top-right corner
  EXPECT_EQ(canvas.at(30, 33), p.darkShadow);
  EXPECT_EQ(canvas.at(48, 32), p.shadow);      // inner shaded
  EXPECT_EQ(canvas.at(30, 32), p.shadow);
  EXPECT_EQ(canvas.at(14, 14), p.buttonFace);  // face
  EXPECT_EQ(canvas.at(9, 9), kSentinel);       // nothing outside its rectangle
  EXPECT_EQ(canvas.at(50, 34), kSentinel);
}

TEST_F(PaintTest, PressedButtonIsSunkenAndItsCaptionMovesDownRight) {
  auto& b = add<CommandButton>(format::Kind::CommandButton, {4, 4, 70, 40});
  b.caption = "Exit";
  b.font = sans(12, true);
  paint(b);
  const Rect inner{6, 6, 66, 36};
  const Rect up = extent(inner, kPalette.buttonText);
  ASSERT_FALSE(up.empty());
  // Centred: equal margins left and right, and above and below, within a pixel.
  EXPECT_LE(std::abs((up.x - 4) - (74 - up.right())), 1);
  // The line of text is centred; capitals start below its top, the baseline
  // (the bottom of "Exit") lies above its middle plus half a line.
  const auto line = fonts.metrics(b.font);
  const int lineTop = 4 + (40 - line.height()) / 2;
  EXPECT_GT(up.y, lineTop);
  EXPECT_EQ(up.bottom(), lineTop + line.ascent);

  b.pressed = true;
  paint(b);
  EXPECT_EQ(canvas.at(4, 4), kPalette.darkShadow);
  EXPECT_EQ(canvas.at(5, 5), kPalette.shadow);
  EXPECT_EQ(canvas.at(73, 43), kPalette.highlight);
  EXPECT_EQ(canvas.at(72, 42), kPalette.light);
  const Rect down = extent(inner, kPalette.buttonText);
  EXPECT_EQ(down.x, up.x + 1);
  EXPECT_EQ(down.y, up.y + 1);
  EXPECT_EQ(down.w, up.w);
}

TEST_F(PaintTest, OnlyTheFocusedButtonShowsTheDottedRectangle) {
  auto& b = add<CommandButton>(format::Kind::CommandButton, {0, 0, 30, 20});
  auto& other = add<CommandButton>(format::Kind::CommandButton, {40, 0, 30, 20});
  paint(b, &other);
  EXPECT_EQ(count({2, 2, 26, 16}, kPalette.focus), 0);
  paint(b, &b);
  // Every other pixel of the outline inset by 4, from its top-left corner.
  EXPECT_EQ(canvas.at(4, 4), kPalette.focus);
  EXPECT_EQ(canvas.at(5, 4), kPalette.buttonFace);
  EXPECT_EQ(canvas.at(6, 4), kPalette.focus);
  EXPECT_EQ(canvas.at(4, 6), kPalette.focus);
  EXPECT_EQ(canvas.at(25, 15), kPalette.focus);
  EXPECT_EQ(count({5, 5, 20, 10}, kPalette.focus), 0);
}

TEST_F(PaintTest, OptionButtonWellDotAndCaption) {
  auto& o = addCaptioned<OptionButton>(format::Kind::OptionButton, {4, 4, 41, 41}, " 1", 14.25);
  paint(o);
  const int wx = 4, wy = 4 + (41 - 12) / 2;  // the well: 12 across, centred vertically at the left
  EXPECT_EQ(canvas.at(wx + 5, wy), kPalette.shadow);         // outer ring, top
  EXPECT_EQ(canvas.at(wx, wy + 5), kPalette.shadow);         // outer ring, left
  EXPECT_EQ(canvas.at(wx + 1, wy + 5), kPalette.darkShadow); // inner ring, left
  EXPECT_EQ(canvas.at(wx + 11, wy + 6), kPalette.highlight); // outer ring, right
  EXPECT_EQ(canvas.at(wx + 6, wy + 11), kPalette.highlight); // outer ring, bottom
  EXPECT_EQ(canvas.at(wx + 10, wy + 6), kPalette.light);     // inner ring, right
  EXPECT_EQ(canvas.at(wx, wy), kTealPx);                     // the corners show the ground
  EXPECT_EQ(count({wx + 4, wy + 4, 4, 4}, kPalette.well), 16);  // not selected: an empty well

  const Rect captionArea{wx + 12, 4, 45 - (wx + 12), 41};
  const Rect text = extent(captionArea, kWhitePx);
  ASSERT_FALSE(text.empty());
  EXPECT_GE(text.x, wx + 12 + 4);
  EXPECT_EQ(canvas.at(44, 44), kTealPx);

  o.selected = true;
  paint(o);
  EXPECT_EQ(count({wx + 4, wy + 4, 4, 4}, kPalette.mark), 12);  // a round dot of 12 pixels
  EXPECT_EQ(canvas.at(wx + 4, wy + 4), kPalette.well);
  EXPECT_EQ(extent(captionArea, kWhitePx), text);  // the caption does not move
}

TEST_F(PaintTest, FocusedOptionFramesItsCaption) {
  auto& o = addCaptioned<OptionButton>(format::Kind::OptionButton, {0, 0, 60, 30}, " 3", 14.25);
  paint(o);
  EXPECT_EQ(count({12, 0, 48, 30}, kPalette.focus), 0);
  paint(o, &o);
  EXPECT_GT(count({12, 0, 48, 30}, kPalette.focus), 10);
}

TEST_F(PaintTest, FrameIsAnEtchedBoxBrokenByItsCaption) {
  auto& f = addCaptioned<Frame>(format::Kind::Frame, {2, 2, 70, 50}, "   Path  ", 8.25);
  paint(f);
  const auto line = fonts.metrics(f.font);
  const int top = 2 + line.height() / 2;
  EXPECT_EQ(canvas.at(4, top), kPalette.shadow);  // top groove, left of the caption
  EXPECT_EQ(canvas.at(4, top + 1), kPalette.highlight);
  EXPECT_EQ(canvas.at(2, 40), kPalette.shadow);  // left groove
  EXPECT_EQ(canvas.at(3, 40), kPalette.highlight);
  EXPECT_EQ(canvas.at(71, 40), kPalette.highlight);  // right: lit outside, dark inside
  EXPECT_EQ(canvas.at(70, 40), kPalette.shadow);
  EXPECT_EQ(canvas.at(30, 51), kPalette.highlight);  // bottom likewise
  EXPECT_EQ(canvas.at(30, 50), kPalette.shadow);
  EXPECT_EQ(canvas.at(30, 30), kTealPx);  // the inside is the frame's ground
  EXPECT_EQ(canvas.at(30, 2), kTealPx);   // above the line: the frame's ground too

  // The caption (leading spaces included) breaks the top line; the caption's
  // letters are in the fore colour.
  const int captionWidth = fonts.measure(f.font, f.caption);
  EXPECT_EQ(count({10, top, captionWidth, 1}, kPalette.shadow), 0);
  EXPECT_EQ(canvas.at(10 + captionWidth + 1, top), kPalette.shadow);
  EXPECT_GT(count({10, 2, captionWidth, line.height()}, kWhitePx), 20);
}

TEST_F(PaintTest, LabelPaintsItsGroundOnlyWhenAskedTo) {
  auto& l = add<Label>(format::Kind::Label, {5, 5, 60, 20});
  l.backColour = 0x00C0C0C0;
  l.foreColour = kNavy;
  l.caption = "H";
  l.font = sans(8.25);
  paint(l);  // transparent: only the text is drawn
  const auto navy = pixelFromColour(kNavy);
  EXPECT_GT(count({5, 5, 60, 20}, navy), 0);
  const int ground = count({5, 5, 60, 20}, kSentinel);
  EXPECT_GT(ground, 60 * 20 - 60);
  EXPECT_EQ(count({5, 5, 60, 20}, pixelFromColour(l.backColour)), 0);
  const Rect text = extent({5, 5, 60, 20}, navy);
  EXPECT_GE(text.x, 5);
  EXPECT_LE(text.x, 7);  // left-aligned at the label's left edge

  l.paintsGround = true;
  paint(l);
  EXPECT_EQ(count({5, 5, 60, 20}, kSentinel), 0);
  EXPECT_EQ(canvas.at(60, 22), pixelFromColour(l.backColour));
  EXPECT_EQ(canvas.at(4, 4), kSentinel);
}

TEST_F(PaintTest, LabelTextIsClippedToTheLabel) {
  auto& l = add<Label>(format::Kind::Label, {5, 5, 20, 8});
  l.foreColour = kNavy;
  l.caption = "MANDELBROT SET";
  l.font = sans(12, true);
  paint(l);
  const Rect text = extent(canvas.bounds(), pixelFromColour(kNavy));
  ASSERT_FALSE(text.empty());
  EXPECT_EQ((Rect{5, 5, 20, 8}.intersect(text)), text);
}

TEST_F(PaintTest, ShapeIsAnOutlineOfItsWidthAndColourUnfilled) {
  auto& s = add<Shape>(format::Kind::Shape, {10, 10, 50, 30});
  s.lineWidth = 2;
  s.lineColour = 0x00C0C000;
  paint(s);
  const auto line = pixelFromColour(s.lineColour);
  EXPECT_EQ(count({10, 10, 50, 30}, line), 50 * 30 - 46 * 26);
  EXPECT_EQ(canvas.at(11, 11), line);
  EXPECT_EQ(canvas.at(58, 38), line);
  EXPECT_EQ(count({12, 12, 46, 26}, kSentinel), 46 * 26);
  EXPECT_EQ(canvas.at(9, 9), kSentinel);
  EXPECT_EQ(canvas.at(60, 40), kSentinel);

  // Reaching past the target, as the outer border does at the stored size.
  auto& wide = add<Shape>(format::Kind::Shape, {70, 50, 30, 30});
  wide.lineWidth = 2;
  paint(wide);
  EXPECT_EQ(canvas.at(70, 59), pixelFromColour(0));
  EXPECT_EQ(canvas.at(72, 52), kSentinel);
}

TEST_F(PaintTest, ControlsInsideAContainerPaintAtTheirWindowPlace) {
  auto& frame = add<Frame>(format::Kind::Frame, {20, 10, 50, 45});
  frame.backColour = kTeal;
  auto option = std::make_unique<OptionButton>();
  option->kind = format::Kind::OptionButton;
  option->parent = &frame;
  option->rect = {5, 10, 20, 20};
  option->backColour = kWhite;
  option->selected = true;
  frame.children.push_back(option.get());
  paint(frame);
  paint(*option);
  EXPECT_EQ(canvas.at(25 + 5, 20 + 4 + 5), kPalette.mark);  // the dot at window (30, 29)
  EXPECT_EQ(canvas.at(25, 20), kWhitePx);
  owned.push_back(std::move(option));
}

TEST_F(PaintTest, EveryPainterStaysInsideTheClip) {
  auto& b = add<CommandButton>(format::Kind::CommandButton, {0, 0, 80, 60});
  b.caption = "Start";
  b.font = sans(12, true);
  auto& o = add<OptionButton>(format::Kind::OptionButton, {0, 0, 80, 60});
  o.caption = " 4";
  o.font = sans(14.25, true);
  auto& f = add<Frame>(format::Kind::Frame, {0, 0, 80, 60});
  f.caption = "   Path  ";
  f.font = sans(14.25, true);
  auto& l = add<Label>(format::Kind::Label, {0, 0, 80, 60});
  l.caption = "MANDELBROT";
  l.paintsGround = true;
  l.font = sans(24, true);
  auto& s = add<Shape>(format::Kind::Shape, {0, 0, 80, 60});
  s.lineWidth = 30;
  const Rect clip{13, 7, 31, 17};
  for (const Control* c : std::initializer_list<const Control*>{&window, &b, &o, &f, &l, &s}) {
    canvas.fill(canvas.bounds(), kSentinel);
    paint(*c, c, clip);
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 80; ++x)
        if (!clip.contains(x, y)) {
          ASSERT_EQ(canvas.at(x, y), kSentinel) << static_cast<int>(c->kind);
        }
    EXPECT_LT(count(clip, kSentinel), 31 * 17) << static_cast<int>(c->kind);  // something was painted
  }
}

TEST_F(PaintTest, WithoutFontsCaptionsAreLeftOut) {
  auto& b = add<CommandButton>(format::Kind::CommandButton, {0, 0, 60, 30});
  b.caption = "Fast";
  b.font = sans(12, true);
  paintControl(b, Context{canvas, canvas.bounds(), nullptr, nullptr});
  EXPECT_EQ(count({2, 2, 56, 26}, kPalette.buttonFace), 56 * 26);
}

TEST_F(PaintTest, PictureBoxesAreNotPainted) {
  Control box;
  box.kind = format::Kind::PictureBox;
  box.rect = {0, 0, 80, 60};
  box.parent = &window;
  paint(box);
  EXPECT_EQ(count(canvas.bounds(), kSentinel), 80 * 60);
}

}  // namespace
}  // namespace forms::paint
