/*
 * Walks the control tree down for the painting order and up for clipping.
 */
#include "forms/tree_order.hpp"

namespace forms {

namespace {
void appendSubtree(Control& c, std::vector<Control*>& out) {
  for (Control* child : c.children) {
    out.push_back(child);
    appendSubtree(*child, out);
  }
}
}  // namespace

std::vector<Control*> paintOrder(const ControlTree& tree) {
  std::vector<Control*> out;
  // The window is only the starting point and is not listed itself.
  if (!tree.controls.empty()) appendSubtree(tree.window(), out);
  return out;
}

Rect visibleRect(const Control& c, Rect client) {
  // The window has no parent, and the client area stands in for its rectangle, here and at the top
  // of the chain.
  Rect r = c.parent ? c.windowRect() : client;
  for (const Control* p = c.parent; p; p = p->parent) r = r.intersect(p->parent ? p->windowRect() : client);
  return r;
}

}  // namespace forms
