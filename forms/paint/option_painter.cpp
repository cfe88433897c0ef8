#include <array>
#include <string_view>

#include "forms/paint/draw.hpp"
#include "forms/paint/kinds.hpp"
#include "forms/paint/palette.hpp"

namespace forms::paint {

namespace {
// The classic round well, 12 pixels across: an outer ring (O, o) and an inner
// ring (I, i), each shaded (upper case) on its upper-left half and lit (lower
// case) on its lower-right half, split along the diagonal from the top-right to
// the bottom-left corner; the white well ( ) and, when selected, the dot (*).
// Dots (.) lie outside the circle and show the option's ground.
constexpr int kWell = 12;
constexpr std::array<std::string_view, kWell> kCircle{
    "....OOOO....",
    "..OOIIIIOO..",
    ".OII    IIo.",
    ".OI      io.",
    "OI        io",
    "OI        io",
    "OI        io",
    "OI        io",
    ".OI      io.",
    ".Oii    iio.",
    "..ooiiiioo..",
    "....oooo....",
};
constexpr std::array<std::string_view, kWell> kDot{
    "............",
    "............",
    "............",
    "............",
    ".....**.....",
    "....****....",
    "....****....",
    ".....**.....",
    "............",
    "............",
    "............",
    "............",
};
constexpr std::string_view kCircleKeys = "OoIi ";
constexpr std::array kCircleShades{kPalette.shadow, kPalette.highlight, kPalette.darkShadow, kPalette.light,
                                   kPalette.well};
constexpr std::array kDotShades{kPalette.mark};
constexpr int kGap = 4;  // between the well and the caption
}  // namespace

// The well stands at the left, centred vertically; the caption follows it in
// the option's fore colour, all on the option's back colour.
void paintOptionButton(const OptionButton& option, Rect r, const Context& ctx) {
  fillRect(ctx.target, ctx.clip, r, pixelFromColour(option.backColour));

  const int wellY = r.y + (r.h - kWell) / 2;
  stamp(ctx.target, ctx.clip, r.x, wellY, kCircle, kCircleKeys, kCircleShades);
  if (option.selected) stamp(ctx.target, ctx.clip, r.x, wellY, kDot, "*", kDotShades);

  const TextSize size = measureText(ctx, option.font, option.caption);
  const int x = r.x + kWell + kGap, y = r.y + (r.h - size.height) / 2;
  drawText(ctx, ctx.clip, option.font, option.caption, x, y, pixelFromColour(option.foreColour));
  if (ctx.focused == &option) {
    drawFocusRect(ctx.target, ctx.clip, {x - 1, y, size.width + 2, size.height}, kPalette.focus);
  }
}

}  // namespace forms::paint
