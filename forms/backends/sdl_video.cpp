#include "forms/backends/sdl_video.hpp"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "forms/backends/sdl_x11_connect.hpp"

namespace forms {

namespace {

std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr ? v : "";
}

// In lower case, as SDL knows them: it takes the names in any case.
std::vector<std::string> driversToTry() {
  const std::string named = env("SDL_VIDEODRIVER");
  if (named.empty()) return {"x11", "wayland"};
  std::vector<std::string> out;
  std::istringstream in(named);
  std::string one;
  while (std::getline(in, one, ',')) {
    std::transform(one.begin(), one.end(), one.begin(), [](unsigned char c) { return std::tolower(c); });
    if (!one.empty()) out.push_back(one);
  }
  return out;
}

// Why a driver cannot be tried at all, or nothing when it can. Asked to
// connect anyway, libwayland and Xlib would print their own complaints.
std::optional<std::string> cannotTry(const std::string& driver) {
  if (driver == "dummy" || driver == "offscreen" || driver == "evdev") return "shows no window";
  if (driver == "x11") {
    if (env("DISPLAY").empty()) return "DISPLAY is not set";
    return whyNoX11Connection();
  }
  if (driver == "wayland") {
    const std::string name = env("WAYLAND_DISPLAY");
    if (name.rfind('/', 0) != 0 && env("XDG_RUNTIME_DIR").empty()) return "XDG_RUNTIME_DIR is not set";
  }
  return std::nullopt;
}

std::string whyNot(const std::string& driver) {
  if (driver == "x11") return "no X server answers at " + env("DISPLAY");
  if (driver == "wayland") {
    const std::string name = env("WAYLAND_DISPLAY");
    return "no compositor answers at " + (name.empty() ? std::string("wayland-0") : name);
  }
  return SDL_GetError();
}

std::string shownName(const std::string& driver) {
  if (driver == "x11") return "X11";
  if (driver == "wayland") return "Wayland";
  return driver;
}

// On X the window surface is a shared-memory image of the window, copied to
// the server part by part: no GPU driver is loaded, and what is presented is
// exactly what shows. Wayland offers no such surface, so there SDL puts the
// pixels into a texture that it draws with a renderer of its own; the backend
// uses that only where its own buffers (sdl_wayland_pixels.hpp) cannot be had.
// The environment variable SDL_FRAMEBUFFER_ACCELERATION still overrides both.
void chooseFramebuffer() {
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool x11 = driver != nullptr && std::string(driver) == "x11";
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, x11 ? "0" : "1", SDL_HINT_DEFAULT);
}

}  // namespace

void startVideo() {
  std::vector<std::string> tried;
  for (const std::string& driver : driversToTry()) {
    if (auto reason = cannotTry(driver)) {
      tried.push_back(shownName(driver) + " (" + *reason + ")");
      continue;
    }
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
      chooseFramebuffer();
      return;
    }
    tried.push_back(shownName(driver) + " (" + whyNot(driver) + ")");
  }
  std::string line = "cannot open a display: ";
  if (tried.empty()) throw std::runtime_error(line + "SDL_VIDEODRIVER names no driver");
  line += "tried ";
  for (std::size_t i = 0; i < tried.size(); ++i) {
    if (i > 0) line += i + 1 == tried.size() ? " and " : ", ";
    line += tried[i];
  }
  throw std::runtime_error(line);
}

}  // namespace forms
