#pragma once
// A private X server for the tests of the real window, and the tools that look
// at it from outside: xdotool to find windows and send input, xwd and
// ImageMagick to take screenshots. Everything waits by polling with generous
// bounds; nothing depends on how fast the machine is.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include <sys/types.h>

#include "forms/canvas.hpp"

namespace mftest {

// Xvfb on a display it chooses itself (-displayfd), with DISPLAY set to it for
// this process and every command it runs. Stopped when destroyed. `depth` 8
// gives a screen whose default visual is 8-bit PseudoColor; `options` go to
// the server as they stand ("-extension", "MIT-SHM" turns shared memory off).
class Xvfb {
 public:
  explicit Xvfb(int width = 1280, int height = 1024, int depth = 24, const std::vector<std::string>& options = {});
  ~Xvfb();
  Xvfb(const Xvfb&) = delete;
  Xvfb& operator=(const Xvfb&) = delete;
  const std::string& display() const { return display_; }
  // Kills the server at once (SIGKILL), as a crash would, and reaps it.
  void kill();

 private:
  pid_t pid_ = -1;
  std::string display_;
};

struct CommandResult {
  int status = -1;  // exit status, -1 when it did not exit normally
  std::string out;  // what it wrote to stdout
};
CommandResult runCommand(const std::string& shellCommand);

// Calls `done` until it returns true or `seconds` have passed; returns its last answer.
bool pollUntil(const std::function<bool()>& done, double seconds, double stepSeconds = 0.05);

// The X id of the first shown window whose name is exactly `name`, or "" after `seconds`.
std::string findWindow(const std::string& name, double seconds);

// Whether any window (shown or not) has exactly this name, in whatever type
// of string it is stored (SDL's message box stores its name as UTF-8, which
// xdotool does not match).
bool windowNamed(const std::string& name);

// The window's content as canvas pixels (0xFFRRGGBB). With a non-empty path a
// PNG copy is saved there as well.
forms::Canvas screenshot(const std::string& windowId, const std::string& savePng = "");

// The window's icon as the window manager sees it (_NET_WM_ICON, the first
// image), 0xAARRGGBB; an empty canvas when it has none.
forms::Canvas windowIcon(const std::string& windowId);

// Asks the window to close as a window manager does (WM_DELETE_WINDOW).
bool closeWindow(const std::string& windowId);

// The pixels of a window (or of the whole screen for "root") read straight
// from the server, in whatever visual it has, as 0xFFRRGGBB with each channel
// scaled to 8 bits. An empty canvas when the server refuses (a window partly
// off the screen cannot be read: read the root then).
forms::Canvas grabPixels(const std::string& windowId);

// Saves a canvas as a PNG file (through ImageMagick).
void savePng(const forms::Canvas& c, const std::string& path);

// Destroys the window as another client may (XDestroyWindow).
bool destroyWindow(const std::string& windowId);

// A PPM (P6, 8 bits) read into a canvas; an empty canvas for anything else.
forms::Canvas canvasFromPpm(const std::string& bytes);

// Xlib's error and I/O error handlers, which are the process's, told apart by
// their addresses.
struct XlibHandlers {
  std::uintptr_t error = 0, io = 0;
  bool operator==(const XlibHandlers&) const = default;
};
XlibHandlers xlibHandlers();
// Sets handlers of the test's own, which ignore what they are called for, and
// returns them.
XlibHandlers setOwnXlibHandlers();
// Xlib's own handlers again.
void setDefaultXlibHandlers();

}  // namespace mftest
