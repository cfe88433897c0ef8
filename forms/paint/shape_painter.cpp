#include "forms/paint/draw.hpp"
#include "forms/paint/kinds.hpp"

namespace forms::paint {

// A rectangle outline of the shape's line width, inside its rectangle; the
// inside is not filled.
void paintShape(const Shape& shape, Rect r, const Context& ctx) {
  strokeRect(ctx.target, ctx.clip, r, pixelFromColour(shape.lineColour), shape.lineWidth);
}

}  // namespace forms::paint
