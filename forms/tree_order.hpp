#pragma once
// The order in which controls stack, and what of each can show.
#include <vector>

#include "forms/canvas.hpp"
#include "forms/controls.hpp"

namespace forms {

// Every control but the window, each container before its children and the
// children in stored order: the painting order, bottom to top.
std::vector<Control*> paintOrder(const ControlTree& tree);

// The part of a control's window rectangle that its containers and the client
// area `client` leave visible (empty for the window's own rectangle outside it).
Rect visibleRect(const Control& c, Rect client);

}  // namespace forms
