#pragma once
// The real window: SDL2 under X11 (or whatever video driver SDL finds). The
// framebuffer goes to the window's own software surface, only its changed parts
// each time, with no renderer and so no vertical sync to wait for; input is
// SDL's event queue mapped to the runtime's events.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "forms/backend.hpp"

struct SDL_Window;
struct SDL_Rect;
union SDL_Event;

namespace forms {

class SdlBackend : public Backend {
 public:
  SdlBackend();
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  // Throws std::runtime_error when there is no display to open the window on.
  void open(const WindowSpec& spec) override;
  std::optional<InputEvent> poll() override;
  std::optional<InputEvent> wait() override;
  void present(const Canvas& framebuffer, std::span<const Rect> changed) override;
  float secondsSinceMidnight() override;
  double monotonicSeconds() override;
  void showError(const std::string& title, const std::string& message) override;

 private:
  // The runtime's event for an SDL event, or nothing for the events it does
  // not take. Keeps the window surface in step with resizes and exposures.
  std::optional<InputEvent> translate(const SDL_Event& e);
  void copyToSurface(const Canvas& framebuffer, Rect r);

  SDL_Window* window_ = nullptr;
  bool started_ = false;       // SDL's video subsystem is up
  bool shown_ = false;         // the window has been shown (after the first present)
  bool surfaceStale_ = true;   // the surface was (re)made: the next present copies all
  std::vector<SDL_Rect> rects_;  // the changed parts, as SDL takes them
};

}  // namespace forms
