#include "forms/kind_table.hpp"
#include "forms/paint/draw.hpp"
#include "forms/paint/kinds.hpp"

namespace forms::paint {

// What every painter starts from: the control's rectangle in the window and the
// part of it to paint. The window's rectangle is the whole target, not only the
// stored client area: a window made larger than stored shows more of its back
// colour.
void paintControl(const Control& control, const Context& ctx) {
  const auto paint = kindInfo(control.kind).paint;
  if (paint == nullptr) return;  // a picture box: the compositor shows its canvas
  const Rect r = control.kind == format::Kind::Window ? ctx.target.bounds() : control.windowRect();
  const Rect clip = r.intersect(ctx.clip);
  if (clip.empty()) return;
  paint(control, r, Context{ctx.target, clip, ctx.focused, ctx.fonts});
}

void paintWindowGround(const Window& window, Rect r, const Context& ctx) {
  fillRect(ctx.target, ctx.clip, r, pixelFromColour(window.backColour));
}

}  // namespace forms::paint
