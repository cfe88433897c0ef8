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
#include "forms/backends/sdl_video.hpp"
#include "forms/backends/sdl_wayland.hpp"
#include "forms/backends/sdl_x11.hpp"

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

[[noreturn]] void fail(const std::string& what) { throw std::runtime_error(what + ": " + SDL_GetError()); }

void check(int sdlResult, const char* what) {
  if (sdlResult != 0) fail(what);
}

// Centred on the usable part of the first screen where the window fits, its
// top-left corner on the screen where it does not.
SDL_Point position(const WindowSpec& spec) {
  if (!spec.centred) return {static_cast<int>(SDL_WINDOWPOS_UNDEFINED), static_cast<int>(SDL_WINDOWPOS_UNDEFINED)};
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
    return {static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED)};
  }
  const Rect r = centredOn({usable.x, usable.y, usable.w, usable.h}, spec.width, spec.height);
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
  shared_.reset();
  x11Image_.reset();
  if (window_) SDL_DestroyWindow(window_);
  if (started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlBackend::open(const WindowSpec& spec) {
  if (!started_) {
    // Before SDL connects, so that its own X error handler passes on to this one.
    reportLostX11Display(programName_);
    startVideo();
    started_ = true;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver != nullptr && std::string(driver) == "x11") preferTrueColourVisual();
  const SDL_Point at = position(spec);
  // Hidden until its first picture is ready, so it never shows a blank client area.
  Uint32 flags = SDL_WINDOW_HIDDEN;
  if (spec.sizable) flags |= SDL_WINDOW_RESIZABLE;
  window_ = SDL_CreateWindow(spec.caption.c_str(), at.x, at.y, spec.width, spec.height, flags);
  if (window_ == nullptr) fail("cannot open the window");
  setIcon(window_, spec.icon);
  surface_ = nullptr;
  fresh_ = true;
  // Before SDL makes a window surface of its own: with this one nothing waits
  // for the server while a frame is shown.
  shared_ = X11SharedImage::forWindow(window_);
  // Made now, so that a window that cannot be drawn into is said at once.
  (void)surface();
}

SDL_Surface* SdlBackend::surface() {
  if (shared_) {
    if (SDL_Surface* own = shared_->surface()) return own;
    throw std::runtime_error("cannot draw into the window: no shared memory for its pixels");
  }
  if (x11Image_) {
    if (SDL_Surface* own = x11Image_->surface()) return own;
    throw std::runtime_error("cannot draw into the window: out of memory");
  }
  if (SDL_Surface* s = SDL_GetWindowSurface(window_)) return s;
  const std::string why = SDL_GetError();
  x11Image_ = X11Image::forWindow(window_);
  if (x11Image_) return surface();
  throw std::runtime_error("cannot draw into the window: " + why);
}

void SdlBackend::showSurface(const SDL_Rect* rects, int count) {
  if (shared_) {
    shared_->show(rects, count);
  } else if (x11Image_) {
    x11Image_->show(rects, count);
  } else if (count == 0) {
    check(SDL_UpdateWindowSurface(window_), "cannot show the window");
  } else {
    check(SDL_UpdateWindowSurfaceRects(window_, rects, count), "cannot show the window");
  }
}

void SdlBackend::adopt(SDL_Surface* surface) {
  surface_ = surface;
  fresh_ = true;
  const Uint32 format = surface->format->format;
  // The usual X11 surface holds pixels exactly as the runtime composes them
  // (XRGB8888 takes the opaque alpha byte as padding): the runtime paints
  // straight into it, and nothing is copied on the way to the screen.
  direct_ = (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) && !SDL_MUSTLOCK(surface) &&
            surface->pitch % 4 == 0;
  if (direct_) {
    converted_ = Canvas();
  } else {
    converted_.resize(surface->w, surface->h, 0xFF000000u);
  }
}

Backend::Target SdlBackend::target() {
  if (window_ == nullptr) return {};
  SDL_Surface* surface = this->surface();
  // A resize forgets the old surface, so one SDL makes anew at the same
  // address is still taken as new.
  if (surface != surface_) adopt(surface);
  if (!direct_) return {converted_.view(), fresh_};
  return {PixelView(static_cast<std::uint32_t*>(surface->pixels), surface->w, surface->h, surface->pitch / 4), fresh_};
}

void SdlBackend::present(std::span<const Rect> changed) {
  if (window_ == nullptr) return;
  const bool all = fresh_;
  rects_.clear();
  if (surface_ != nullptr) {
    const Rect bounds{0, 0, surface_->w, surface_->h};
    for (Rect r : all ? std::span<const Rect>(&bounds, 1) : changed) {
      r = r.intersect(bounds);
      if (r.empty()) continue;
      if (!direct_) {
        if (SDL_MUSTLOCK(surface_)) check(SDL_LockSurface(surface_), "cannot draw into the window");
        auto* dst = static_cast<std::uint8_t*>(surface_->pixels) + static_cast<std::ptrdiff_t>(r.y) * surface_->pitch +
                    static_cast<std::ptrdiff_t>(r.x) * surface_->format->BytesPerPixel;
        const int converted = SDL_ConvertPixels(r.w, r.h, SDL_PIXELFORMAT_ARGB8888, converted_.row(r.y) + r.x,
                                                converted_.width() * 4, surface_->format->format, dst, surface_->pitch);
        if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
        check(converted, "cannot draw into the window");
      }
      rects_.push_back(SDL_Rect{r.x, r.y, r.w, r.h});
    }
  }
  if (!shown_) {
    SDL_ShowWindow(window_);
    shown_ = true;
  }
  if (all) {
    showSurface(nullptr, 0);
    fresh_ = surface_ == nullptr;
  } else if (!rects_.empty()) {
    showSurface(rects_.data(), static_cast<int>(rects_.size()));
  }
}

std::optional<InputEvent> SdlBackend::translate(const SDL_Event& e) {
  InputEvent out;
  switch (e.type) {
    case SDL_QUIT:
      if (auto lost = lostWaylandDisplay(window_)) throw std::runtime_error("lost the display: " + *lost);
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
          // The window surface is made anew at the new size, its content lost.
          surface_ = nullptr;
          fresh_ = true;
          out.type = InputEvent::Type::Resize;
          out.x = e.window.data1;
          out.y = e.window.data2;
          return out;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
          // The surface still holds the last picture: put it back on the screen
          // now, and let the runtime repaint as well.
          if (!fresh_) showSurface(nullptr, 0);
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
  while (SDL_PollEvent(&e) != 0) {
    if (auto in = translate(e)) return in;
  }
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
    if (waitForX11Input(window_)) continue;
    if (waitForWaylandInput(window_, keyHeld_ ? kRepeatStepMs : -1)) continue;
    SDL_Event e;
    if (SDL_WaitEvent(&e) == 0) return std::nullopt;  // SDL can deliver no more input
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
