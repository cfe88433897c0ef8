#pragma once
// What the runtime needs of a place to show the window and take input from:
// the real SDL2 window (backends/sdl_backend.hpp) or the headless one tests drive
// (backends/headless_backend.hpp). The core never includes a backend's own headers.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "forms/description/picture.hpp"
#include "forms/pixel_view.hpp"

namespace forms {

enum class Key : std::uint8_t { Other, Tab, Space, Enter, Left, Right, Up, Down, Escape };

struct InputEvent {
  enum class Type : std::uint8_t { MouseDown, MouseUp, MouseMove, KeyDown, KeyUp, Close, Resize, Expose };
  Type type = Type::Expose;
  int x = 0, y = 0;    // mouse: window client pixels; Resize: new client width and height
  Key key = Key::Other;
  bool shift = false;
};

struct WindowSettings {
  std::string caption;  // UTF-8
  int width = 0, height = 0;  // client size in pixels
  bool sizable = true;
  bool centred = true;
  const Picture* icon = nullptr;  // may be null or empty
};

class Backend {
 public:
  virtual ~Backend() = default;

  virtual void open(const WindowSettings& settings) = 0;
  // The next input that has already arrived, without waiting.
  virtual std::optional<InputEvent> poll() = 0;
  // Blocks until input arrives, using no processor time meanwhile. nullopt:
  // there will be no more input (the headless script is over); the program ends.
  virtual std::optional<InputEvent> wait() = 0;
  // The window's pixels, sized to its client area, for the runtime to compose
  // into; the pixels are what the screen shows once presented. Valid until the
  // next poll() or wait(), which may make them anew (a resize does).
  struct Target {
    PixelView pixels;
    // Made anew since the last present (the window opened or resized): the
    // pixels hold nothing of the window's picture, all of it is painted again.
    bool fresh = false;
  };
  virtual Target target() = 0;
  // Puts the listed parts of the target on the screen: those that differ from
  // the last call (disjoint or not, inside the target). A frame of the
  // animation changes two boxes far apart, so one bounding box would send three
  // times what changed.
  virtual void present(std::span<const Rect> changed) = 0;

  // Seconds since local midnight, as the timer returns them.
  virtual float secondsSinceMidnight() = 0;
  // A clock that never jumps or restarts, in seconds; waits measure on it.
  virtual double monotonicSeconds() = 0;

  // The standard error report: the runtime has already written its line to
  // stderr; the real window shows a dialog.
  virtual void showError(const std::string& title, const std::string& message) = 0;
};

}  // namespace forms
