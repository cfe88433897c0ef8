#pragma once
// The window's pixels on Wayland in buffers of this program's own that the
// compositor reads from shared memory (wl_shm), attached to SDL's surface of
// the window: the runtime paints straight into a buffer the compositor has let
// go of, and showing the changed parts is one commit. What is shown is exactly
// what was presented; SDL's own surface there, a texture of its renderer, can
// lose the first present.
//
// The window's decorations need one more thing. libdecor draws them on
// surfaces of their own whenever the compositor configures the window (when it
// is mapped and activated, on every change of focus or size), replacing the
// buffers it had, and the new ones show only with the window's next commit,
// which SDL leaves to the application. Activated right after the first
// picture maps it, the window would otherwise show black under a frame whose
// buffers are gone until something is drawn again. So the window's configure
// events are taken on an event queue of this class's own, and a configure is
// followed by a commit once the events it made have been handled.
#include <memory>
#include <span>
#include <string>

#include "forms/backends/native_window.hpp"
#include "forms/backends/window_pixels.hpp"

struct SDL_Window;

namespace forms {

class WaylandBuffers final : public WindowPixels {
 public:
  // Null unless the window is on Wayland and the compositor shares memory
  // (which every one does): the caller then shows the window some other way.
  // Made before the window is shown: the first show() comes after.
  static std::unique_ptr<WaylandBuffers> forWindow(SDL_Window* window, const NativeWindow& native);
  ~WaylandBuffers() override;
  WaylandBuffers(const WaylandBuffers&) = delete;
  WaylandBuffers& operator=(const WaylandBuffers&) = delete;

  bool fit(int width, int height) override;
  std::string failure() const override;
  Backend::Target target() override;
  void show(std::span<const Rect> changed) override;
  void showAgain() override;
  void resized() override;
  bool takeEvents() override;

 private:
  struct Impl;
  explicit WaylandBuffers(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace forms
