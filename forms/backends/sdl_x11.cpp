#include "forms/backends/sdl_x11.hpp"

#include <SDL.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <utility>

namespace forms {

namespace {

// Xlib's handlers take no context, and they are the process's anyway: the name
// they report under, and the process that set them, are kept here.
struct Reporting {
  std::string name;
  pid_t process = 0;
};

Reporting& reporting() {
  static Reporting r;
  return r;
}

[[noreturn]] void lostDisplay(const std::string& why) {
  // A child forked with the handlers (SDL shows its X11 error dialog from
  // one) leaves the report to the process that set them, which has lost the
  // same display.
  if (getpid() != reporting().process) _exit(1);
  std::fprintf(stderr, "%s: lost the display: %s\n", reporting().name.c_str(), why.c_str());
  std::fflush(stderr);
  // Not exit(): destructors and atexit handlers would talk to the dead
  // connection again, and Xlib must not get control back from here.
  _exit(1);
}

int onIoError(Display* display) {
  lostDisplay(std::string("the connection to the X server at ") + DisplayString(display) + " broke");
}

int onError(Display* display, XErrorEvent* e) {
  char text[256] = {};
  XGetErrorText(display, e->error_code, text, sizeof text);
  lostDisplay(std::string("X error ") + text);
}

}  // namespace

void waitForX11Input(Display* display) {
  // Events that an earlier round trip has already read stay in Xlib's queue,
  // where the socket does not show them.
  if (XPending(display) > 0) return;
  pollfd p{XConnectionNumber(display), POLLIN, 0};
  ::poll(&p, 1, -1);
}

struct LostX11Display::Previous {
  Reporting reporting;
  XIOErrorHandler io = nullptr;
  XErrorHandler error = nullptr;
};

LostX11Display::LostX11Display(const std::string& programName) : previous_(std::make_unique<Previous>()) {
  previous_->reporting = std::exchange(reporting(), Reporting{programName, getpid()});
  previous_->io = XSetIOErrorHandler(onIoError);
  previous_->error = XSetErrorHandler(onError);
}

LostX11Display::~LostX11Display() {
  XSetIOErrorHandler(previous_->io);
  XSetErrorHandler(previous_->error);
  reporting() = previous_->reporting;
}

void preferTrueColourVisual() {
  const char* chosen = SDL_GetHint(SDL_HINT_VIDEO_X11_WINDOW_VISUALID);
  if (chosen != nullptr && *chosen != '\0') return;
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return;  // SDL has its own connection and will say what fails
  const int screen = DefaultScreen(display);
  const Visual* standard = DefaultVisual(display, screen);
  if (standard->c_class != TrueColor && standard->c_class != DirectColor) {
    XVisualInfo wanted{};
    wanted.screen = screen;
    wanted.c_class = TrueColor;
    int count = 0;
    XVisualInfo* found = XGetVisualInfo(display, VisualScreenMask | VisualClassMask, &wanted, &count);
    const XVisualInfo* best = nullptr;
    for (int i = 0; i < count; ++i) {
      if (best == nullptr || found[i].depth > best->depth) best = &found[i];
    }
    if (best != nullptr) {
      const std::string id = std::to_string(best->visualid);
      SDL_SetHintWithPriority(SDL_HINT_VIDEO_X11_WINDOW_VISUALID, id.c_str(), SDL_HINT_DEFAULT);
    }
    if (found != nullptr) XFree(found);
  }
  XCloseDisplay(display);
}

}  // namespace forms
