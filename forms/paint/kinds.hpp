#pragma once
// One painter per kind of control; the kind table (kind_table.cpp) names the
// one, and paintControl (painters.cpp) calls it with r, the control's rectangle
// in window pixels, and ctx.clip already narrowed to r and not empty.
#include "forms/controls.hpp"
#include "forms/paint/painter.hpp"

namespace forms::paint {

void paintWindowGround(const Window& window, Rect r, const Context& ctx);
void paintCommandButton(const CommandButton& button, Rect r, const Context& ctx);
void paintOptionButton(const OptionButton& option, Rect r, const Context& ctx);
void paintFrame(const Frame& frame, Rect r, const Context& ctx);
void paintLabel(const Label& label, Rect r, const Context& ctx);
void paintShape(const Shape& shape, Rect r, const Context& ctx);

}  // namespace forms::paint
