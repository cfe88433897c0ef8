#pragma once
// The window and its controls as built from the stored description: every value
// the record stores, the kind's default for the rest, places and sizes in whole
// pixels. The look of a control is the painters' affair (paint/); controls keep
// state only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "forms/canvas.hpp"
#include "forms/description/description.hpp"
#include "forms/description/picture.hpp"

namespace forms {

struct FontSpec {
  std::string face;          // as stored: "Arial", "MS Sans Serif", "Times New Roman"
  std::uint32_t size = 82500;  // ten-thousandths of a point
  bool bold = false;         // weight 700 and above
  // Whole pixels on a 96 dpi desktop: round(points * 96 / 72).
  int pixelHeight() const;
};

class Control {
 public:
  virtual ~Control() = default;

  std::string name;
  format::Kind kind = format::Kind::Window;
  int index = 0;               // record index, 0 for the window
  Control* parent = nullptr;   // the container; nullptr for the window
  std::vector<Control*> children;  // stored order, which is also stacking order

  Rect rect;                   // pixels, relative to the container's client origin
  std::string caption;         // UTF-8
  std::uint32_t backColour = 0;  // 0x00BBGGRR, the kind's default where not stored
  std::uint32_t foreColour = 0;
  FontSpec font;
  int tabIndex = -1;           // -1: the kind has none (shapes)
  bool visible = true;

  // The control's rectangle in window client pixels.
  Rect windowRect() const;
  // Shown and every container shown.
  bool showing() const;
};

class Window : public Control {
 public:
  Rect clientArea;           // pixels: left, top on the screen and the client size
  Picture icon;
  bool sizable = true;       // stored 0x0A = 2
  bool centred = true;       // stored 0x46 = 2
};

class PictureBox;  // picture_box.hpp

class CommandButton : public Control {
 public:
  bool pressed = false;  // held down by the mouse or the keyboard
};

class OptionButton : public Control {
 public:
  bool selected = false;
};

class Frame : public Control {};

class Label : public Control {
 public:
  bool paintsGround = false;  // stored 0x13 = 1: fills its rectangle with its back colour
};

class Shape : public Control {
 public:
  std::uint32_t lineColour = 0;  // 0x00BBGGRR
  int lineWidth = 1;             // pixels
};

// Twips to whole pixels: round(twips / 15), halves away from zero.
int pixelsFromTwips(std::int32_t twips);

// All controls of a description; owns them. controls[0] is the window.
struct ControlTree {
  std::vector<std::unique_ptr<Control>> controls;
  Window& window() const { return static_cast<Window&>(*controls.front()); }
  Control* find(std::string_view name) const;
};

// Builds the window and its controls from a read description. Pictures remain
// views into the block the description was read from. Throws DescriptionError
// for a picture whose file is malformed.
ControlTree buildControls(const Description& d);

}  // namespace forms
