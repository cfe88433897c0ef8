#pragma once
// Turns one mouse or keyboard input into what it does to the controls: the
// pressed look and capture of a button, focus moves, the option group's
// selection, and clicks. It runs no handler itself: a click goes to the sink.
#include "forms/backend.hpp"
#include "forms/controls.hpp"

namespace forms {

class InputSink {
 public:
  virtual ~InputSink() = default;
  // The control that takes the mouse at a window pixel, or null.
  virtual Control* controlAt(int x, int y) = 0;
  // `c` must be painted again.
  virtual void invalidate(const Control& c) = 0;
  // `c` was clicked: run its handler.
  virtual void clicked(Control& c) = 0;
};

class InputRouter {
 public:
  InputRouter(const ControlTree& tree, InputSink& sink) : tree_(tree), sink_(sink) {}

  void handle(const InputEvent& e);

  Control* focused() const { return focused_; }
  void setFocus(Control* c);
  // Focus on the first stop in tab order (when the window is shown).
  void focusFirst();

 private:
  void press(int x, int y);
  void move(int x, int y);
  void release(int x, int y);
  void keyDown(const InputEvent& e);
  // A click on `c`: an option is selected first and takes the focus.
  void activate(Control& c);
  void setPressed(Control& c, bool down);

  const ControlTree& tree_;
  InputSink& sink_;
  Control* focused_ = nullptr;
  Control* captured_ = nullptr;  // the control that took the press keeps the mouse until release
};

}  // namespace forms
