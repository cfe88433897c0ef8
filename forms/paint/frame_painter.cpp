#include "forms/paint/draw.hpp"
#include "forms/paint/kinds.hpp"
#include "forms/paint/palette.hpp"

namespace forms::paint {

namespace {
constexpr int kCaptionIndent = 8;  // from the frame's left edge to its caption
// A sunken outer ring round a raised inner one.
constexpr Bevel kEtched{kPalette.shadow, kPalette.highlight, kPalette.highlight, kPalette.shadow};
}  // namespace

// An etched group box: a dark line with a lit line just inside it along the top
// and left, and just outside it along the bottom and right, so the groove looks
// cut into the ground. The top line runs through the middle of the caption's
// line, and the caption, on the frame's back colour, breaks it.
void paintFrame(const Frame& frame, Rect r, const Context& ctx) {
  fillRect(ctx.target, ctx.clip, r, pixelFromColour(frame.backColour));

  const TextSize size = measureText(ctx, frame.font, frame.caption);
  const int lineY = r.y + size.height / 2;
  const Rect box{r.x, lineY, r.w, r.bottom() - lineY};
  drawBevel(ctx.target, ctx.clip, box, kEtched);

  if (size.width > 0) {
    const int x = r.x + kCaptionIndent;
    fillRect(ctx.target, ctx.clip, {x, r.y, size.width, size.height}, pixelFromColour(frame.backColour));
    drawText(ctx, ctx.clip, frame.font, frame.caption, x, r.y, pixelFromColour(frame.foreColour));
  }
}

}  // namespace forms::paint
