#include "forms/paint/draw.hpp"
#include "forms/paint/kinds.hpp"
#include "forms/paint/palette.hpp"

namespace forms::paint {

namespace {
constexpr Bevel kRaised{kPalette.highlight, kPalette.darkShadow, kPalette.light, kPalette.shadow};
constexpr Bevel kSunken{kPalette.darkShadow, kPalette.highlight, kPalette.shadow, kPalette.light};
constexpr int kBevelWidth = 2;
constexpr int kFocusInset = 4;  // the focus rectangle stands clear of the bevel
}  // namespace

// Command buttons keep the grey face and black caption of the desktop whatever
// their record stores: the description stores no colour for any of them.
void paintCommandButton(const CommandButton& button, Rect r, const Context& ctx) {
  fillRect(ctx.target, ctx.clip, r, kPalette.buttonFace);
  drawBevel(ctx.target, ctx.clip, r, button.pressed ? kSunken : kRaised);

  // The caption is centred in the face and moves one pixel down and right while
  // the button is held, as if pressed into the screen.
  const Rect face{r.x + kBevelWidth, r.y + kBevelWidth, r.w - 2 * kBevelWidth, r.h - 2 * kBevelWidth};
  const TextSize size = measureText(ctx, button.font, button.caption);
  const int shift = button.pressed ? 1 : 0;
  const int x = r.x + (r.w - size.width) / 2 + shift, y = r.y + (r.h - size.height) / 2 + shift;
  drawText(ctx, face.intersect(ctx.clip), button.font, button.caption, x, y, kPalette.buttonText);

  if (ctx.focused == &button) {
    const Rect f{r.x + kFocusInset, r.y + kFocusInset, r.w - 2 * kFocusInset, r.h - 2 * kFocusInset};
    drawFocusRect(ctx.target, ctx.clip, f, kPalette.focus);
  }
}

}  // namespace forms::paint
