#include "forms/backends/sdl_wayland.hpp"

#include <poll.h>
#include <wayland-client.h>

#include <cerrno>

namespace forms {

void waitForWaylandInput(wl_display* display, int timeoutMs) {
  // Events already read into the queue wait for SDL's next pump to dispatch
  // them: nothing to wait for.
  if (wl_display_prepare_read(display) != 0) return;
  pollfd p{wl_display_get_fd(display), POLLIN, 0};
  for (;;) {
    // What SDL asked the compositor for must reach it, or the answer never
    // comes. While the socket takes no more, the wait is for room in it as
    // well as for input: the compositor may itself wait for this side to
    // read. Any failure but a full socket is the connection's, which the read
    // below finds.
    const bool sent = wl_display_flush(display) >= 0 || errno != EAGAIN;
    p.events = sent ? POLLIN : POLLIN | POLLOUT;
    if (::poll(&p, 1, timeoutMs) <= 0) {
      wl_display_cancel_read(display);
      return;
    }
    // A hang-up is read too: the read then marks the connection as failed,
    // which SDL's next pump sees.
    if ((p.revents & ~POLLOUT) != 0) break;
  }
  wl_display_read_events(display);
}

std::optional<std::string> lostWaylandDisplay(wl_display* display) {
  const int error = wl_display_get_error(display);
  if (error == 0) return std::nullopt;
  if (error == EPROTO) return std::string("the Wayland compositor reported a protocol error");
  return std::string("the connection to the Wayland compositor broke");
}

}  // namespace forms
