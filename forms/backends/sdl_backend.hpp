#pragma once
// The real window: SDL2 on an X11 or Wayland display (sdl_video.hpp chooses).
// The runtime composes straight into the window's own software surface and
// only its changed parts go to the screen, with no renderer and so no vertical
// sync to wait for; input is SDL's event queue mapped to the runtime's events.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "forms/backend.hpp"
#include "forms/backends/native_window.hpp"
#include "forms/backends/sdl_x11.hpp"
#include "forms/backends/window_pixels.hpp"

struct SDL_Window;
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
  // the screen later (present, poll, wait) throws it too: wait() never says
  // that there will be no more input.
  void open(const WindowSettings& settings) override;
  std::optional<InputEvent> poll() override;
  std::optional<InputEvent> wait() override;
  Target target() override;
  void present(std::span<const Rect> changed) override;
  float secondsSinceMidnight() override;
  double monotonicSeconds() override;
  void showError(const std::string& title, const std::string& message) override;

 private:
  // The ways to the screen, in the order they are tried: each where the ones
  // before cannot be had, or can no longer have the pixels. On Wayland the
  // first that can be had is the program's own buffers, and SDL's surface
  // (drawn as a texture of SDL's own renderer there) only where they cannot
  // be; only X has the shared image and the own image.
  enum class Way : std::uint8_t { SharedImage, WaylandBuffers, SdlSurface, OwnImage, None };

  // The runtime's event for an SDL event, or nothing for the events it does
  // not take. Keeps the window's pixels in step with resizes and exposures.
  std::optional<InputEvent> translate(const SDL_Event& e);
  // The window's pixels fitted to its client size, by the way it has or, where
  // that one cannot have them, the next that can; throws when none can.
  WindowPixels& pixels();

  std::string programName_;
  // Before SDL connects, so that its own X error handler passes on to this
  // one; after SDL has closed its connection, Xlib's handlers from before.
  std::optional<LostX11Display> lostX11Display_;

  SDL_Window* window_ = nullptr;
  NativeWindow native_;  // asked once the window is made
  Way way_ = Way::SharedImage;
  std::unique_ptr<WindowPixels> pixels_;  // by way_; null only while the next way is sought
  bool started_ = false;       // SDL's video subsystem is up
  bool shown_ = false;         // the window has been shown (after the first present)
  bool keyHeld_ = false;       // a key is down: its repeats are made by this process on Wayland
};

}  // namespace forms
