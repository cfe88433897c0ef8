#pragma once
// What reaches the X server, seen from a client of its own: every drawing on
// the screen (DAMAGE on the root window, one rectangle per drawing request) and
// the top-level windows being created, moved, mapped and destroyed, each with
// the moment it was read from the connection. Watching the root rather than the
// program's window means nothing drawn before the watcher found the window is
// missed.
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <map>
#include <optional>

#include "forms/canvas.hpp"

namespace windowbench {

double now();  // seconds on the monotonic clock

struct Drawn {
  double at = 0;     // when the watcher read it
  forms::Rect area;  // in screen coordinates
};

class ServerWatch {
 public:
  ServerWatch();  // on $DISPLAY; throws when the server lacks DAMAGE
  ~ServerWatch();
  ServerWatch(const ServerWatch&) = delete;
  ServerWatch& operator=(const ServerWatch&) = delete;

  // The next drawing, blocking in poll() on the connection until one arrives
  // or the monotonic clock passes `deadline`.
  std::optional<Drawn> next(double deadline);
  // The top-level window mapped last (and not destroyed since), in screen
  // coordinates; empty while there is none.
  std::optional<forms::Rect> shown() const;
  // Blocks until no top-level window is mapped; false at `deadline`.
  bool untilNoneShown(double deadline);

 private:
  // Reads what has arrived, waiting for it until `deadline`; false on time-out.
  bool read(double deadline);
  void take(const XEvent& e);

  Display* display_ = nullptr;
  int damageEvent_ = 0;
  Damage damage_ = 0;
  double readAt_ = 0;
  std::map<Window, forms::Rect> windows_;  // top-level windows and where they are
  std::optional<Window> shown_;
  std::optional<Drawn> pending_;
};

}  // namespace windowbench
