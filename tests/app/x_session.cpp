/*
 * Runs a private Xvfb server for tests and gives them the means to look at its windows and act on
 * them. Starting a server puts its number in DISPLAY, which the shell tools (xdotool, xprop, xwd)
 * and the direct Xlib connections here then use, so a server has to be up before the window
 * functions are called. Windows travel between these functions as id strings, and pictures come
 * back as canvases, an empty one standing for failure. Xlib's error handlers belong to the whole
 * process, so code that swaps them for a short while puts the earlier ones back.
 */
#include "tests/app/x_session.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

namespace mftest {

Xvfb::Xvfb(int width, int height, int depth, const std::vector<std::string>& options) {
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x" + std::to_string(depth);
  const std::string fd = std::to_string(fds[1]);
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    // The server goes with the test, also when a time-out kills the test.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    close(fds[0]);
    const int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    dup2(null, 2);
    // argv below points into these strings, so the list has to be complete before the pointers are
    // taken. The caller's options come last, after the fixed ones.
    std::vector<std::string> args{"Xvfb", "-displayfd", fd, "-screen", "0", screen, "-nolisten", "tcp", "-noreset"};
    args.insert(args.end(), options.begin(), options.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execvp("Xvfb", argv.data());
    // _exit leaves without running the exit handlers or flushing the buffers that the child copied
    // from the test process.
    _exit(127);
  }
  // With the parent's copy of the write end closed, a server that dies early ends the pipe: read
  // then returns 0 and the loop stops instead of waiting out the minute.
  close(fds[1]);
  // Xvfb writes its display number once it accepts connections.
  std::string number;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd p{fds[0], POLLIN, 0};
    // The short wait lets the deadline be checked again about five times a second; a time-out or
    // an interrupted poll just goes round once more.
    if (::poll(&p, 1, 200) <= 0) continue;
    char c = 0;
    if (read(fds[0], &c, 1) != 1) break;
    if (c == '\n') break;
    number += c;
  }
  close(fds[0]);
  if (number.empty()) {
    ::kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    throw std::runtime_error("Xvfb did not start");
  }
  display_ = ":" + number;
  // Set for the whole process, so the server started last is the one that later commands and
  // XOpenDisplay(nullptr) reach.
  setenv("DISPLAY", display_.c_str(), 1);
}

Xvfb::~Xvfb() {
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
}

void Xvfb::kill() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  // Marks the server as reaped, so that the destructor does not signal a process number the system
  // may have given to another process.
  pid_ = -1;
}

CommandResult runCommand(const std::string& shellCommand) {
  CommandResult r;
  FILE* p = popen(shellCommand.c_str(), "r");
  if (p == nullptr) return r;
  char buffer[65536];
  std::size_t n = 0;
  while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) r.out.append(buffer, n);
  const int status = pclose(p);
  // A shell ended by a signal has no exit code and is reported as -1.
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// The condition is tested before the clock, so it runs at least once even with no time allowed,
// and once more after the last sleep. The wait can therefore overrun by a step and the time the
// condition itself takes.
bool pollUntil(const std::function<bool()>& done, double seconds, double stepSeconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::duration<double>(stepSeconds));
  }
}

std::string findWindow(const std::string& name, double seconds) {
  std::string id;
  pollUntil(
      [&] {
        // The name lands inside a quoted regular expression: it must hold no single quote, and
        // characters such as '.' or '(' act as a pattern. The anchors keep longer titles out. Of
        // several matches the first is taken.
        const auto r = runCommand("xdotool search --onlyvisible --name '^" + name + "$' 2>/dev/null");
        std::istringstream lines(r.out);
        return static_cast<bool>(std::getline(lines, id)) && !id.empty();
      },
      seconds, 0.1);
  return id;
}

// Unlike findWindow, this compares the title literally and also finds windows that are not mapped.
bool windowNamed(const std::string& name) {
  return runCommand("xwininfo -root -tree").out.find("\"" + name + "\": ") != std::string::npos;
}

forms::Canvas windowIcon(const std::string& windowId) {
  const auto prop = runCommand("xprop -id " + windowId + " -notype -f _NET_WM_ICON 32c ' = $0+' _NET_WM_ICON").out;
  const std::size_t equals = prop.find('=');
  if (equals == std::string::npos) return {};
  // Width, height, then width x height pixels, top row first.
  std::vector<std::uint32_t> values;
  std::istringstream in(prop.substr(equals + 1));
  std::string item;
  while (std::getline(in, item, ',')) values.push_back(static_cast<std::uint32_t>(std::stoul(item, nullptr, 0)));
  if (values.size() < 2) return {};
  const int w = static_cast<int>(values[0]), h = static_cast<int>(values[1]);
  // The size comes from the window's client, so it is checked against the values received before
  // anything is indexed. A 2 x 2 icon needs 2 + 4 = 6 values, and its last pixel is number 2 + 1 *
  // 2 + 1 = 5. Further icons after the first are ignored.
  if (w <= 0 || h <= 0 || values.size() < 2 + static_cast<std::size_t>(w) * h) return {};
  forms::Canvas c(w, h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) c.set(x, y, values[2 + static_cast<std::size_t>(y) * w + x]);
  return c;
}

bool closeWindow(const std::string& windowId) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = static_cast<Window>(std::stoul(windowId));
  e.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the message goes to the client that created the window, so no window
  // manager is needed. The result says only that the message was sent; callers wait for the window
  // or program to end themselves.
  const bool sent = XSendEvent(display, e.xclient.window, False, NoEventMask, &e) != 0;
  XCloseDisplay(display);
  return sent;
}

namespace {

// A channel of a visual: its mask, and the scale of its value to 8 bits.
std::uint32_t channel(unsigned long pixel, unsigned long mask) {
  // Without a set bit the search for the lowest one below would not end.
  if (mask == 0) return 0;
  int shift = 0;
  while (((mask >> shift) & 1) == 0) ++shift;
  const unsigned long top = mask >> shift;
  // For a mask of 0xF800 the shift is 11 and the top value 31, so 31 becomes 255 and 16 becomes 16
  // * 255 / 31 = 131.
  return static_cast<std::uint32_t>(((pixel & mask) >> shift) * 255 / top);
}

int ignoreErrors(Display*, XErrorEvent*) { return 0; }

// An X connection of the test's own, with errors answered rather than fatal.
struct Connection {
  Display* display = XOpenDisplay(nullptr);
  int (*before)(Display*, XErrorEvent*) = XSetErrorHandler(ignoreErrors);
  ~Connection() {
    // The display closes while errors are still ignored, since closing can bring in late ones;
    // only then does the earlier handler return.
    if (display != nullptr) XCloseDisplay(display);
    XSetErrorHandler(before);
  }
};

}  // namespace

forms::Canvas grabPixels(const std::string& windowId) {
  Connection x;
  if (x.display == nullptr) return {};
  const ::Window w = windowId == "root" ? DefaultRootWindow(x.display) : static_cast<::Window>(std::stoul(windowId));
  XWindowAttributes a;
  // A window that has gone gives 0 here, because the connection's handler swallows the error that
  // Xlib's default one would end the process for.
  if (XGetWindowAttributes(x.display, w, &a) == 0) return {};
  XImage* image = XGetImage(x.display, w, 0, 0, static_cast<unsigned>(a.width), static_cast<unsigned>(a.height),
                            AllPlanes, ZPixmap);
  if (image == nullptr) return {};
  forms::Canvas c(a.width, a.height);
  const Visual* v = a.visual;
  for (int y = 0; y < a.height; ++y)
    for (int x0 = 0; x0 < a.width; ++x0) {
      const unsigned long p = XGetPixel(image, x0, y);
      c.set(x0, y, 0xFF000000u | channel(p, v->red_mask) << 16 | channel(p, v->green_mask) << 8 |
                       channel(p, v->blue_mask));
    }
  XDestroyImage(image);
  return c;
}

void savePng(const forms::Canvas& c, const std::string& path) {
  const std::string ppm = path + ".ppm";
  FILE* f = std::fopen(ppm.c_str(), "wb");
  if (f == nullptr) return;
  std::fprintf(f, "P6\n%d %d\n255\n", c.width(), c.height());
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) {
      const std::uint32_t p = c.at(x, y);
      const unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                                    static_cast<unsigned char>(p)};
      std::fwrite(rgb, 1, 3, f);
    }
  std::fclose(f);
  // The intermediate file is removed only if the conversion succeeds, so a failed one leaves the
  // PPM to look at.
  runCommand("convert '" + ppm + "' png:'" + path + "' && rm -f '" + ppm + "'");
}

bool destroyWindow(const std::string& windowId) {
  Connection x;
  if (x.display == nullptr) return false;
  XDestroyWindow(x.display, static_cast<::Window>(std::stoul(windowId)));
  // Waits until the server has handled the request and any error has come in. A window that did
  // not exist still gives true.
  XSync(x.display, False);
  return true;
}

forms::Canvas canvasFromPpm(const std::string& bytes) {
  // Header: "P6", width, height, maximum, separated by white space, with
  // comments from '#' to the end of a line; one white space before the pixels.
  std::size_t at = 0;
  const auto token = [&]() {
    for (;;) {
      while (at < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[at]))) ++at;
      if (at < bytes.size() && bytes[at] == '#') {
        while (at < bytes.size() && bytes[at] != '\n') ++at;
        continue;
      }
      break;
    }
    const std::size_t start = at;
    while (at < bytes.size() && !std::isspace(static_cast<unsigned char>(bytes[at]))) ++at;
    return bytes.substr(start, at - start);
  };
  if (token() != "P6") return {};
  const int w = std::atoi(token().c_str()), h = std::atoi(token().c_str()), maxval = std::atoi(token().c_str());
  // Exactly one byte is skipped, as the first pixel byte may itself have the value of a white
  // space character.
  ++at;
  // Missing header fields read as 0 and are refused here. For "P6\n2 1\n255\n" the pixels start at
  // 11, so a 2 x 1 picture needs at least 17 bytes.
  if (w <= 0 || h <= 0 || maxval != 255 || bytes.size() < at + static_cast<std::size_t>(w) * h * 3) return {};
  forms::Canvas c(w, h);
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x, p += 3)
      c.set(x, y, 0xFF000000u | (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2]);
  return c;
}

forms::Canvas screenshot(const std::string& windowId, const std::string& savePng) {
  const std::string xwd = "xwd -silent -id " + windowId;
  // The saved file and the returned canvas come from two separate grabs, so they can differ if the
  // window changes in between.
  if (!savePng.empty()) runCommand(xwd + " | convert xwd:- png:'" + savePng + "'");
  // Eight bits a channel give the maximum of 255 that canvasFromPpm insists on.
  return canvasFromPpm(runCommand(xwd + " | convert xwd:- -depth 8 ppm:-").out);
}

namespace {

int ignoreError(Display*, XErrorEvent*) { return 0; }
int ignoreIoError(Display*) { return 0; }

std::uintptr_t address(XErrorHandler h) { return reinterpret_cast<std::uintptr_t>(h); }
std::uintptr_t address(XIOErrorHandler h) { return reinterpret_cast<std::uintptr_t>(h); }

}  // namespace

XlibHandlers xlibHandlers() {
  // Xlib tells the handler only when it is replaced: it is put back at once.
  const XErrorHandler error = XSetErrorHandler(nullptr);
  XSetErrorHandler(error);
  const XIOErrorHandler io = XSetIOErrorHandler(nullptr);
  XSetIOErrorHandler(io);
  return {address(error), address(io)};
}

// Returns the same pair that xlibHandlers reports for as long as nobody replaces these handlers,
// so a caller can compare the two.
XlibHandlers setOwnXlibHandlers() {
  XSetErrorHandler(ignoreError);
  XSetIOErrorHandler(ignoreIoError);
  return {address(ignoreError), address(ignoreIoError)};
}

void setDefaultXlibHandlers() {
  XSetErrorHandler(nullptr);
  XSetIOErrorHandler(nullptr);
}

}  // namespace mftest
