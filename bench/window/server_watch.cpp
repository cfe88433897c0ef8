/*
 * Turns the X connection's event stream into drawings and the place of the window on show. next()
 * and untilNoneShown() both loop over read(), which waits for events, and take(), which folds one
 * into windows_, shown_ and pending_. shown() therefore reflects only what those two have consumed
 * so far.
 */
#include "bench/window/server_watch.hpp"

#include <poll.h>

#include <chrono>
#include <cmath>
#include <stdexcept>

namespace windowbench {

double now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

ServerWatch::ServerWatch() {
  display_ = XOpenDisplay(nullptr);
  if (display_ == nullptr) throw std::runtime_error("cannot open the display");
  int error = 0;
  if (!XDamageQueryExtension(display_, &damageEvent_, &error)) {
    XCloseDisplay(display_);
    throw std::runtime_error("the X server has no DAMAGE extension");
  }
  const Window root = DefaultRootWindow(display_);
  XSelectInput(display_, root, SubstructureNotifyMask);
  damage_ = XDamageCreate(display_, root, XDamageReportRawRectangles);
  // The round trip makes the server handle both requests before the constructor returns, so a
  // program started afterwards is watched from its first window.
  XSync(display_, False);
}

ServerWatch::~ServerWatch() {
  XDamageDestroy(display_, damage_);
  XCloseDisplay(display_);
}

bool ServerWatch::read(double deadline) {
  // Events already queued keep the readAt_ of the read that brought them.
  if (XEventsQueued(display_, QueuedAlready) > 0) return true;
  for (;;) {
    // Everything this read brings had arrived by now.
    readAt_ = now();
    if (XEventsQueued(display_, QueuedAfterReading) > 0) return true;
    const double left = deadline - readAt_;
    if (left <= 0) return false;
    // The timeout is rounded up so that the last fraction of a millisecond does not spin on zero
    // timeouts: 0.0004 s left polls for 1 ms.
    pollfd p{ConnectionNumber(display_), POLLIN, 0};
    ::poll(&p, 1, static_cast<int>(std::ceil(left * 1000)));
  }
}

void ServerWatch::take(const XEvent& e) {
  const Window root = DefaultRootWindow(display_);
  switch (e.type) {
    case CreateNotify:
      // Override-redirect windows, such as menus and tooltips, stay out of windows_, so mapping
      // one leaves shown_ alone.
      if (e.xcreatewindow.parent == root && !e.xcreatewindow.override_redirect)
        windows_[e.xcreatewindow.window] = {e.xcreatewindow.x, e.xcreatewindow.y, e.xcreatewindow.width,
                                            e.xcreatewindow.height};
      return;
    case ConfigureNotify:
      if (auto w = windows_.find(e.xconfigure.window); w != windows_.end())
        w->second = {e.xconfigure.x, e.xconfigure.y, e.xconfigure.width, e.xconfigure.height};
      return;
    case MapNotify:
      if (windows_.count(e.xmap.window)) shown_ = e.xmap.window;
      return;
    case UnmapNotify:
      if (shown_ == e.xunmap.window) shown_.reset();
      return;
    case DestroyNotify:
      windows_.erase(e.xdestroywindow.window);
      if (shown_ == e.xdestroywindow.window) shown_.reset();
      return;
    default:
      if (e.type == damageEvent_ + XDamageNotify) {
        const auto& d = reinterpret_cast<const XDamageNotifyEvent&>(e);
        pending_ = Drawn{readAt_, {d.area.x, d.area.y, d.area.width, d.area.height}};
      }
  }
}

std::optional<Drawn> ServerWatch::next(double deadline) {
  while (read(deadline)) {
    XEvent e;
    XNextEvent(display_, &e);
    take(e);
    if (pending_) {
      const Drawn d = *pending_;
      pending_.reset();
      return d;
    }
  }
  return std::nullopt;
}

std::optional<forms::Rect> ServerWatch::shown() const {
  if (!shown_) return std::nullopt;
  // The key is present: shown_ is only set to a window in windows_, and DestroyNotify clears both.
  return windows_.at(*shown_);
}

bool ServerWatch::untilNoneShown(double deadline) {
  while (shown_) {
    if (!read(deadline)) return false;
    XEvent e;
    XNextEvent(display_, &e);
    take(e);
    // Drawings read during this wait are dropped, so a later next() does not return them.
    pending_.reset();
  }
  return true;
}

}  // namespace windowbench
