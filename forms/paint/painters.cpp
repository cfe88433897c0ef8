// Stand-in painters until the real ones land: each control's rectangle in its
// back colour, shapes as outlines, no text.
#include "forms/paint/painter.hpp"

namespace forms::paint {

void paintControl(const Control& control, const Context& ctx) {
  const Rect r = control.parent ? control.windowRect() : ctx.target.bounds();
  switch (control.kind) {
    case format::Kind::PictureBox: return;
    case format::Kind::Label:
      if (!static_cast<const Label&>(control).paintsGround) return;
      break;
    case format::Kind::Shape: {
      const auto& s = static_cast<const Shape&>(control);
      const std::uint32_t p = pixelFromColour(s.lineColour);
      const int w = s.lineWidth;
      for (const Rect& edge : {Rect{r.x, r.y, r.w, w}, Rect{r.x, r.bottom() - w, r.w, w}, Rect{r.x, r.y, w, r.h},
                               Rect{r.right() - w, r.y, w, r.h}}) {
        ctx.target.fill(edge.intersect(ctx.clip), p);
      }
      return;
    }
    default: break;
  }
  ctx.target.fill(r.intersect(ctx.clip), pixelFromColour(control.backColour));
}

}  // namespace forms::paint
