#include "forms/backends/sdl_x11_connect.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace forms {

namespace {

// Runs `f` with descriptor 2 on a file of its own, and returns what was written
// there. libxcb writes the reason a server gives for a refusal straight to
// descriptor 2 and keeps no copy of it. The descriptor is the process's: this
// runs while the display is being chosen, before SDL starts threads that
// could write there meanwhile.
std::string caughtOnStderr(const std::function<void()>& f) {
  std::fflush(stderr);
  // Both above 0-2, so that the swap works even where descriptor 2 was closed.
  int caught = memfd_create("x11-refusal", MFD_CLOEXEC);
  if (caught >= 0 && caught <= STDERR_FILENO) {
    const int above = fcntl(caught, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    close(caught);
    caught = above;
  }
  if (caught < 0) {
    f();  // nothing to catch it in: the server's words go out as they stand
    return "";
  }
  const int saved = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
  dup2(caught, STDERR_FILENO);
  f();
  if (saved >= 0) {
    dup2(saved, STDERR_FILENO);
    close(saved);
  } else {
    close(STDERR_FILENO);
  }
  std::string text;
  char buffer[512];
  off_t at = 0;
  for (ssize_t n; (n = pread(caught, buffer, sizeof buffer, at)) > 0; at += n) text.append(buffer, n);
  close(caught);
  return text;
}

// The server's words on one line: its line breaks and other control
// characters as single spaces, none at either end.
std::string oneLine(const std::string& words) {
  std::string out;
  for (const char c : words) {
    const bool space = static_cast<unsigned char>(c) <= ' ' || c == '\x7f';
    if (!space) {
      out += c;
    } else if (!out.empty() && out.back() != ' ') {
      out += ' ';
    }
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

}  // namespace

std::optional<std::string> whyNoX11Connection() {
  const char* set = std::getenv("DISPLAY");
  const std::string name = set != nullptr ? set : "";
  int screen = 0;
  int error = 0;
  const std::string said = caughtOnStderr([&] {
    xcb_connection_t* c = xcb_connect(name.c_str(), &screen);
    error = xcb_connection_has_error(c);
    xcb_disconnect(c);
  });
  switch (error) {
    case 0:
      return std::nullopt;
    case XCB_CONN_CLOSED_PARSE_ERR:
      return "DISPLAY=" + name + " names no X display";
    case XCB_CONN_CLOSED_INVALID_SCREEN:
      return "the X server at " + name + " has no screen " + std::to_string(screen);
    default: {
      // A server that answers and refuses says why.
      const std::string reason = oneLine(said);
      if (!reason.empty()) return "the X server at " + name + " refused the connection: " + reason;
      return "no X server answers at " + name;
    }
  }
}

}  // namespace forms
