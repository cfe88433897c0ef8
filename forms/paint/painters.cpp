#include "forms/paint/draw.hpp"
#include "forms/paint/kinds.hpp"

namespace forms::paint {

namespace {
// A control's kind tag and its class are set together when it is built, so the
// kind the switch has matched names the class.
template <class T>
void paintAs(const Control& control, Rect r, const Context& ctx, void (*painter)(const T&, Rect, const Context&)) {
  painter(static_cast<const T&>(control), r, ctx);
}
}  // namespace

// What every painter starts from: the control's rectangle in the window and the
// part of it to paint. The window's rectangle is the whole target, not only the
// stored client area: a window made larger than stored shows more of its back
// colour.
void paintControl(const Control& control, const Context& ctx) {
  if (control.kind == format::Kind::PictureBox) return;  // the compositor shows the box's canvas
  const Rect r = control.kind == format::Kind::Window ? ctx.target.bounds() : control.windowRect();
  const Rect clip = r.intersect(ctx.clip);
  if (clip.empty()) return;
  const Context inside{ctx.target, clip, ctx.focused, ctx.fonts};
  switch (control.kind) {
    case format::Kind::Window: return paintAs<Window>(control, r, inside, paintWindowGround);
    case format::Kind::CommandButton: return paintAs<CommandButton>(control, r, inside, paintCommandButton);
    case format::Kind::OptionButton: return paintAs<OptionButton>(control, r, inside, paintOptionButton);
    case format::Kind::Frame: return paintAs<Frame>(control, r, inside, paintFrame);
    case format::Kind::Label: return paintAs<Label>(control, r, inside, paintLabel);
    case format::Kind::Shape: return paintAs<Shape>(control, r, inside, paintShape);
    case format::Kind::PictureBox: return;
  }
}

void paintWindowGround(const Window& window, Rect r, const Context& ctx) {
  fillRect(ctx.target, ctx.clip, r, pixelFromColour(window.backColour));
}

}  // namespace forms::paint
