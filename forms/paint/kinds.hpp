#pragma once
// One painter per kind of control; paintControl (painters.cpp) picks the one.
// Each paints the control at its window rectangle, clipped to ctx.clip.
#include "forms/controls.hpp"
#include "forms/paint/painter.hpp"

namespace forms::paint {

void paintWindowGround(const Window& window, const Context& ctx);
void paintCommandButton(const CommandButton& button, const Context& ctx);
void paintOptionButton(const OptionButton& option, const Context& ctx);
void paintFrame(const Frame& frame, const Context& ctx);
void paintLabel(const Label& label, const Context& ctx);
void paintShape(const Shape& shape, const Context& ctx);

}  // namespace forms::paint
