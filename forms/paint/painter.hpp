#pragma once
// The look of the controls: stateless painters that draw a control from its
// state into the window's pixels, over a palette of named shades. The compositor
// decides what to repaint and in which order; picture boxes (their canvases) are
// the compositor's own affair and never reach a painter.
#include "forms/canvas.hpp"
#include "forms/controls.hpp"

namespace forms::text {
class Fonts;  // text/fonts.hpp: the embedded faces and their glyph caches
}

namespace forms::paint {

struct Context {
  PixelView target;                  // the window's pixels
  Rect clip;                         // window pixels; nothing outside it is touched
  const Control* focused = nullptr;  // the control that has the keyboard focus
  text::Fonts* fonts = nullptr;      // null: captions are not drawn
};

// Paints the window's own ground or one control at its window rectangle,
// clipped to ctx.clip; a picture box paints nothing.
void paintControl(const Control& control, const Context& ctx);

}  // namespace forms::paint
