#pragma once
// What each kind of control is, in one table: its name as messages give it,
// the class it is built as, what it does with the user's input and which
// painter draws it. The reader asks it which kind bytes it knows, the builder
// which class and defaults a record gets, the compositor which control the
// mouse lands on, the input router which controls a press and release click,
// the focus rules which kinds Tab may stop at, and paintControl the painter.
#include <cstdint>
#include <memory>

#include "forms/description/description_format.hpp"
#include "forms/rect.hpp"

namespace forms {

class Control;
namespace paint {
struct Context;
}

struct KindInfo {
  format::Kind kind;
  const char* name;  // "option button", as in "... in the option button's record"
  // A press here goes to this control and not to what lies beneath it. Labels
  // and shapes are only drawn: the mouse goes through them, and the border
  // shapes, which enclose every button, must not catch its clicks.
  bool catchesMouse;
  // A press and a release on the control click it.
  bool clickable;
  // Tab may stop here (an option button only where its group lets it).
  bool takesFocus;
  // The kind has a tab index (0 unless stored); the others keep -1.
  bool hasTabIndex;
  // The control has pixels of its own size: the window its backend's target,
  // a picture box its canvas.
  bool ownsDrawing;
  // A control of the kind's class, before the kind's defaults.
  std::unique_ptr<Control> (*make)();
  // Draws the control at r, its rectangle in window pixels, touching only
  // ctx.clip, which paintControl has already narrowed to r and found not empty.
  // None for a picture box: the compositor shows its canvas.
  void (*paint)(const Control& control, Rect r, const paint::Context& ctx);
};

// nullptr for a kind byte the encoding does not have.
const KindInfo* findKind(std::uint8_t kind);
// A kind the table does not have (only a description put together by hand
// holds one) is an unnamed kind that is built as nothing, paints nothing and
// takes no input.
KindInfo kindInfo(format::Kind kind);

}  // namespace forms
