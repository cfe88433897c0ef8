/*
 * Carries each input event through to focus, selection and clicks, and tells the sink what to
 * repaint. A press captures the clickable control under it, moves update its pressed look, and a
 * release over the same control clicks it. Keys other than Tab act on the focused control. Mouse
 * and keyboard clicks both end in activate, so an option is selected and focused before its click
 * is reported. The focused and captured controls are bare pointers the router does not own.
 */
#include "forms/input_router.hpp"

#include <utility>

#include "forms/focus.hpp"
#include "forms/kind_table.hpp"

namespace forms {

void InputRouter::handle(const InputEvent& e) {
  switch (e.type) {
    case InputEvent::Type::MouseDown: press(e.x, e.y); break;
    case InputEvent::Type::MouseMove: move(e.x, e.y); break;
    case InputEvent::Type::MouseUp: release(e.x, e.y); break;
    case InputEvent::Type::KeyDown: keyDown(e); break;
    default: break;  // key releases; window events are the runtime's
  }
}

void InputRouter::setFocus(Control* c) {
  if (c == focused_) return;
  if (focused_) sink_.invalidate(*focused_);
  focused_ = c;
  if (focused_) sink_.invalidate(*focused_);
}

void InputRouter::focusFirst() { setFocus(nextFocus(tree_, nullptr, false)); }

void InputRouter::press(int x, int y) {
  // A second press without a release between (a release lost to another
  // window) gives up the first control's capture and pressed look.
  if (captured_) setPressed(*std::exchange(captured_, nullptr), false);
  Control* c = sink_.controlAt(x, y);
  if (!c || !kindInfo(c->kind).clickable) return;
  captured_ = c;
  // An option is captured too, but takes the focus only in activate, once it is selected.
  if (c->kind == format::Kind::CommandButton) {
    setFocus(c);
    setPressed(*c, true);
  }
}

void InputRouter::move(int x, int y) {
  if (captured_) setPressed(*captured_, sink_.controlAt(x, y) == captured_);
}

void InputRouter::release(int x, int y) {
  Control* c = captured_;
  // The capture ends before the click is reported, so input handled while the click's handler runs
  // does not find the old one.
  captured_ = nullptr;
  if (!c) return;
  setPressed(*c, false);
  if (sink_.controlAt(x, y) == c) activate(*c);
}

void InputRouter::keyDown(const InputEvent& e) {
  if (e.key == Key::Tab) {
    setFocus(nextFocus(tree_, focused_, e.shift));
    return;
  }
  if (!focused_) return;
  if (focused_->kind == format::Kind::CommandButton && (e.key == Key::Space || e.key == Key::Enter)) {
    activate(*focused_);
    return;
  }
  if (focused_->kind == format::Kind::OptionButton) {
    const int step = (e.key == Key::Right || e.key == Key::Down) ? 1 : (e.key == Key::Left || e.key == Key::Up) ? -1 : 0;
    if (step == 0) return;
    if (OptionButton* next = optionNeighbour(static_cast<OptionButton&>(*focused_), step)) activate(*next);
  }
}

void InputRouter::activate(Control& c) {
  if (c.kind == format::Kind::OptionButton) {
    // Choosing the option already selected repaints none of the group, but the click is still
    // reported below.
    for (OptionButton* o : selectOption(static_cast<OptionButton&>(c))) sink_.invalidate(*o);
    setFocus(&c);
  }
  sink_.clicked(c);
}

void InputRouter::setPressed(Control& c, bool down) {
  if (c.kind != format::Kind::CommandButton) return;
  auto& button = static_cast<CommandButton&>(c);
  // Moves call this again and again during a press; only a real change asks for a repaint.
  if (button.pressed == down) return;
  button.pressed = down;
  sink_.invalidate(c);
}

}  // namespace forms
