#include "forms/paint/draw.hpp"
#include "forms/paint/kinds.hpp"

namespace forms::paint {

namespace {
// A control's kind tag and its class are set together when it is built, so the
// kind the switch has matched names the class.
template <class T>
void paintAs(const Control& control, const Context& ctx, void (*painter)(const T&, const Context&)) {
  painter(static_cast<const T&>(control), ctx);
}
}  // namespace

void paintControl(const Control& control, const Context& ctx) {
  switch (control.kind) {
    case format::Kind::Window: return paintAs<Window>(control, ctx, paintWindowGround);
    case format::Kind::CommandButton: return paintAs<CommandButton>(control, ctx, paintCommandButton);
    case format::Kind::OptionButton: return paintAs<OptionButton>(control, ctx, paintOptionButton);
    case format::Kind::Frame: return paintAs<Frame>(control, ctx, paintFrame);
    case format::Kind::Label: return paintAs<Label>(control, ctx, paintLabel);
    case format::Kind::Shape: return paintAs<Shape>(control, ctx, paintShape);
    case format::Kind::PictureBox: return;  // the compositor shows the box's canvas
  }
}

// The ground covers the whole target, not only the stored client area: a
// window made larger than stored shows more of its back colour.
void paintWindowGround(const Window& window, const Context& ctx) {
  fillRect(ctx.target, ctx.clip, ctx.target.bounds(), pixelFromColour(window.backColour));
}

}  // namespace forms::paint
