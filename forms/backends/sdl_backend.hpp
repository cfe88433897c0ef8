#pragma once
// The real window: SDL2 on an X11 or Wayland display (sdl_video.hpp chooses).
// The runtime composes straight into the window's own software surface and
// only its changed parts go to the screen, with no renderer and so no vertical
// sync to wait for; input is SDL's event queue mapped to the runtime's events.
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "forms/backend.hpp"
#include "forms/canvas.hpp"
#include "forms/backends/sdl_x11_image.hpp"
#include "forms/backends/sdl_x11_shm.hpp"

struct SDL_Window;
struct SDL_Surface;
struct SDL_Rect;
union SDL_Event;

namespace forms {

class SdlBackend : public Backend {
 public:
  // `programName` starts the line that reports a lost display.
  explicit SdlBackend(std::string programName);
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  // Throws std::runtime_error when there is no display to open the window on,
  // or the window made there cannot be drawn into. Each failure on the way to
  // the screen later (present, poll, wait) throws it too.
  void open(const WindowSpec& spec) override;
  std::optional<InputEvent> poll() override;
  std::optional<InputEvent> wait() override;
  Target target() override;
  void present(std::span<const Rect> changed) override;
  float secondsSinceMidnight() override;
  double monotonicSeconds() override;
  void showError(const std::string& title, const std::string& message) override;

 private:
  // The runtime's event for an SDL event, or nothing for the events it does
  // not take. Keeps the window surface in step with resizes and exposures.
  std::optional<InputEvent> translate(const SDL_Event& e);
  // Takes the window surface SDL has made (anew) as the target.
  void adopt(SDL_Surface* surface);
  // The window's surface, or this program's own where SDL has none for the
  // screen; throws when neither can be had.
  SDL_Surface* surface();
  // Puts the given parts of the surface (all of it when `count` is 0) on the screen.
  void showSurface(const SDL_Rect* rects, int count);

  std::string programName_;

  SDL_Window* window_ = nullptr;
  std::unique_ptr<X11SharedImage> shared_;  // on a local X server whose pixels are laid out as composed
  std::unique_ptr<X11Image> x11Image_;  // only where neither it nor SDL's surface can be had
  bool started_ = false;       // SDL's video subsystem is up
  bool shown_ = false;         // the window has been shown (after the first present)
  SDL_Surface* surface_ = nullptr;  // the window surface the target was made for; null once SDL drops it
  // The target is the surface's own pixels; otherwise it is `converted_`, whose
  // changed parts are converted into the surface's layout when presented.
  bool direct_ = false;
  Canvas converted_;
  bool fresh_ = true;          // the surface was (re)made: the next present shows all of it
  bool keyHeld_ = false;       // a key is down: its repeats are made by this process on Wayland
  std::vector<SDL_Rect> rects_;  // the changed parts, as SDL takes them
};

}  // namespace forms
