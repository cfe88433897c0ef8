#pragma once
// What each kind of control does with the user's input, in one table: the
// compositor asks it which control the mouse lands on, the input router which
// controls a press and release click, and the focus rules which kinds Tab may
// stop at.
#include "forms/description/description_format.hpp"

namespace forms {

struct KindTraits {
  // A press here goes to this control and not to what lies beneath it. Labels
  // and shapes are only drawn: the mouse goes through them, and the border
  // shapes, which enclose every button, must not catch its clicks.
  bool catchesMouse;
  // A press and a release on the control click it.
  bool clickable;
  // Tab may stop here (an option button only where its group lets it).
  bool takesFocus;
};

constexpr KindTraits kindTraits(format::Kind kind) {
  using format::Kind;
  switch (kind) {
    case Kind::Window: return {true, false, false};
    case Kind::PictureBox: return {true, false, false};
    case Kind::Frame: return {true, false, false};
    case Kind::CommandButton: return {true, true, true};
    case Kind::OptionButton: return {true, true, true};
    case Kind::Label: return {false, false, false};
    case Kind::Shape: return {false, false, false};
  }
  return {false, false, false};
}

}  // namespace forms
