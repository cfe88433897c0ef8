#include "forms/backends/sdl_backend.hpp"

#include <SDL.h>

#include <chrono>
#include <ctime>
#include <stdexcept>
#include <string>
#include <utility>

#include "forms/description/icon_image.hpp"
#include "forms/backends/placement.hpp"
#include "forms/backends/sdl_dialog.hpp"
#include "forms/backends/sdl_error.hpp"
#include "forms/backends/sdl_surface.hpp"
#include "forms/backends/sdl_video.hpp"
#include "forms/backends/sdl_wayland.hpp"
#include "forms/backends/sdl_wayland_pixels.hpp"
#include "forms/backends/sdl_x11.hpp"
#include "forms/backends/sdl_x11_image.hpp"
#include "forms/backends/sdl_x11_shm.hpp"

namespace forms {

namespace {

std::optional<Key> keyOf(SDL_Keycode k) {
  switch (k) {
    case SDLK_TAB: return Key::Tab;
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_ESCAPE: return Key::Escape;
    default: return std::nullopt;
  }
}

// Moving the focus repeats while the key is held; pressing a button does not.
bool repeats(Key k) { return k == Key::Tab || k == Key::Left || k == Key::Right || k == Key::Up || k == Key::Down; }

// How often the wait looks at the clock while a key is held on Wayland, where
// SDL makes the key's repeats itself when it pumps events.
constexpr int kRepeatStepMs = 10;

// Centred on the usable part of the first screen where the window fits, its
// top-left corner on the screen where it does not.
SDL_Point position(const WindowSettings& settings) {
  if (!settings.centred) return {static_cast<int>(SDL_WINDOWPOS_UNDEFINED), static_cast<int>(SDL_WINDOWPOS_UNDEFINED)};
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
    return {static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED)};
  }
  const Rect r = centredOn({usable.x, usable.y, usable.w, usable.h}, settings.width, settings.height);
  return {r.x, r.y};
}

void setIcon(SDL_Window* window, const Picture* icon) {
  if (icon == nullptr) return;
  Canvas image = iconImage(*icon);
  if (image.bounds().empty()) return;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(image.pixels().data()),
                                                      image.width(), image.height(), 32, image.width() * 4,
                                                      SDL_PIXELFORMAT_ARGB8888);
  if (s == nullptr) return;  // the window works without an icon
  SDL_SetWindowIcon(window, s);
  SDL_FreeSurface(s);
}

}  // namespace

SdlBackend::SdlBackend(std::string programName) : programName_(std::move(programName)) {}

SdlBackend::~SdlBackend() {
  pixels_.reset();
  if (window_) SDL_DestroyWindow(window_);
  if (started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  lostX11Display_.reset();
}

void SdlBackend::open(const WindowSettings& settings) {
  if (!started_) {
    lostX11Display_.emplace(programName_);
    startVideo();
    started_ = true;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver != nullptr && std::string(driver) == "x11") preferTrueColourVisual();
  const SDL_Point at = position(settings);
  // Hidden until its first picture is ready, so it never shows a blank client area.
  Uint32 flags = SDL_WINDOW_HIDDEN;
  if (settings.sizable) flags |= SDL_WINDOW_RESIZABLE;
  window_ = SDL_CreateWindow(settings.caption.c_str(), at.x, at.y, settings.width, settings.height, flags);
  if (window_ == nullptr) failWithSdlError("cannot open the window");
  setIcon(window_, settings.icon);
  native_ = nativeWindowOf(window_);
  // Before SDL makes a window surface of its own: with this one nothing waits
  // for the server while a frame is shown.
  way_ = Way::SharedImage;
  bool notShared = false;
  pixels_ = X11SharedImage::forWindow(window_, native_, notShared);
  // SDL's surface shares memory by number as well: where the server takes the
  // number for other memory, the next way sought is the one after SDL's.
  if (notShared) way_ = Way::SdlSurface;
  // Made now, so that a window that cannot be drawn into is said at once.
  (void)pixels();
}

WindowPixels& SdlBackend::pixels() {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  std::string why;
  while (pixels_ == nullptr || !pixels_->fit(w, h)) {
    if (pixels_ != nullptr) why = pixels_->failure();
    pixels_.reset();
    switch (way_) {
      case Way::SharedImage:
        way_ = Way::WaylandBuffers;
        pixels_ = WaylandBuffers::forWindow(window_, native_);
        break;
      case Way::WaylandBuffers:
        way_ = Way::SdlSurface;
        pixels_ = SdlSurfacePixels::forWindow(window_, why);
        break;
      case Way::SdlSurface:
        way_ = Way::OwnImage;
        pixels_ = X11Image::forWindow(native_);
        break;
      case Way::OwnImage:
      case Way::None:
        way_ = Way::None;
        throw std::runtime_error("cannot draw into the window: " + why);
    }
  }
  return *pixels_;
}

Backend::Target SdlBackend::target() {
  if (window_ == nullptr) return {};
  return pixels().target();
}

void SdlBackend::present(std::span<const Rect> changed) {
  if (window_ == nullptr || pixels_ == nullptr) return;
  if (!shown_) {
    SDL_ShowWindow(window_);
    shown_ = true;
  }
  pixels_->show(changed);
}

std::optional<InputEvent> SdlBackend::translate(const SDL_Event& e) {
  InputEvent out;
  switch (e.type) {
    case SDL_QUIT:
      if (native_.kind == NativeWindow::Kind::Wayland) {
        if (auto lost = lostWaylandDisplay(native_.waylandDisplay)) {
          throw std::runtime_error("lost the display: " + *lost);
        }
      }
      out.type = InputEvent::Type::Close;
      return out;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.button != SDL_BUTTON_LEFT) return std::nullopt;
      out.type = e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::MouseDown : InputEvent::Type::MouseUp;
      out.x = e.button.x;
      out.y = e.button.y;
      return out;
    case SDL_MOUSEMOTION:
      out.type = InputEvent::Type::MouseMove;
      out.x = e.motion.x;
      out.y = e.motion.y;
      return out;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const auto key = keyOf(e.key.keysym.sym);
      out.key = key.value_or(Key::Other);
      keyHeld_ = e.type == SDL_KEYDOWN;
      if (e.key.repeat != 0 && !repeats(out.key)) return std::nullopt;
      out.type = e.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
      out.shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
      return out;
    }
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          out.type = InputEvent::Type::Close;
          return out;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          // The window's pixels are made anew at the new size, their content lost.
          if (pixels_ != nullptr) pixels_->resized();
          out.type = InputEvent::Type::Resize;
          out.x = e.window.data1;
          out.y = e.window.data2;
          return out;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
          // The surface still holds the last picture: put it back on the screen
          // now, and let the runtime repaint as well.
          if (pixels_ != nullptr) pixels_->showAgain();
          out.type = InputEvent::Type::Expose;
          return out;
        default:
          return std::nullopt;
      }
    default:
      return std::nullopt;
  }
}

std::optional<InputEvent> SdlBackend::poll() {
  SDL_Event e;
  do {
    while (SDL_PollEvent(&e) != 0) {
      if (auto in = translate(e)) return in;
    }
  } while (pixels_ != nullptr && pixels_->takeEvents());
  return std::nullopt;
}

std::optional<InputEvent> SdlBackend::wait() {
  for (;;) {
    if (auto in = poll()) return in;
    // On X the wait is on the server connection itself. SDL's own wait sends
    // wake-up messages to the window over a second connection, and one still
    // in flight when the window is destroyed at the end comes back as an X
    // error, which ends the process with status 1 after a clean exit. On
    // Wayland the wait is on the compositor's connection in the same way. A
    // signal (SIGTERM becomes SDL's quit event) ends either wait too.
    switch (native_.kind) {
      case NativeWindow::Kind::X11:
        waitForX11Input(native_.x11Display);
        continue;
      case NativeWindow::Kind::Wayland:
        waitForWaylandInput(native_.waylandDisplay, keyHeld_ ? kRepeatStepMs : -1);
        continue;
      case NativeWindow::Kind::Other:
        break;
    }
    SDL_Event e;
    if (SDL_WaitEvent(&e) == 0) failWithSdlError("cannot wait for input");
    if (auto in = translate(e)) return in;
  }
}

float SdlBackend::secondsSinceMidnight() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  const auto sinceSecond = now - std::chrono::system_clock::from_time_t(t);
  const double fraction = std::chrono::duration<double>(sinceSecond).count();
  const double seconds = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
  return static_cast<float>(seconds);
}

double SdlBackend::monotonicSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void SdlBackend::showError(const std::string& title, const std::string& message) {
  showErrorDialog(title, message, window_);
}

}  // namespace forms
