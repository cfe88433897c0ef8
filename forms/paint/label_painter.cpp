#include "forms/paint/draw.hpp"
#include "forms/paint/kinds.hpp"

namespace forms::paint {

// A label's caption stands on one line from its top-left corner, clipped to its
// rectangle. Only a label whose record asks for it (paintsGround) fills its
// rectangle first; the others leave what lies beneath them showing, so the
// scale text over the view stands on the frame.
void paintLabel(const Label& label, Rect r, const Context& ctx) {
  if (label.paintsGround) fillRect(ctx.target, ctx.clip, r, pixelFromColour(label.backColour));
  drawText(ctx, ctx.clip, label.font, label.caption, r.x, r.y, pixelFromColour(label.foreColour));
}

}  // namespace forms::paint
