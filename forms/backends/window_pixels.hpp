#pragma once
// One way for the window's pixels to reach the screen. The backend chooses one
// when the window opens (sdl_backend.cpp says in which order) and changes to
// the next when the one it has cannot have the pixels at a new size; the ways
// themselves know nothing of each other:
// - X11SharedImage (sdl_x11_shm.hpp): memory shared with a local X server;
// - SdlSurfaceDirect (sdl_surface.hpp): SDL's window surface, painted into in
//   place where it keeps pixels as they are composed (on X, and on Wayland
//   where SDL draws the surface as a texture of its own renderer);
// - SdlSurfaceConverted (sdl_surface.hpp): SDL's window surface in another
//   layout (16-bit, say), filled from a canvas of the composed layout;
// - X11Image (sdl_x11_image.hpp): this program's own X image, for visuals
//   SDL makes no surface for;
// - WaylandBuffers (sdl_wayland_pixels.hpp): buffers of this program's own in
//   memory shared with a Wayland compositor, which also commits the window
//   again after each configure (takeEvents()).
// A way may also own the pixels the compositor shows and hand them over on its
// frame callbacks: show() puts them on the screen now or as soon as it can.
#include <span>
#include <string>
#include <vector>

#include "forms/backend.hpp"
#include "forms/pixel_view.hpp"
#include "forms/rect.hpp"

namespace forms {

class WindowPixels {
 public:
  virtual ~WindowPixels() = default;

  // Makes the pixels the window's client size, or keeps them where they are
  // that size already. Made anew, they hold nothing yet: the target is fresh.
  // False when they cannot be had: failure() says why, and the backend changes
  // to another way.
  virtual bool fit(int width, int height) = 0;
  // Why the last fit failed, as it ends the line "cannot draw into the window: ...".
  virtual std::string failure() const = 0;
  // The pixels fitted, free to be written, and whether they are fresh.
  virtual Backend::Target target() = 0;
  // Puts the changed parts of the pixels on the screen, or all of them while
  // they are fresh (which they are no longer after).
  virtual void show(std::span<const Rect> changed) = 0;
  // Puts all of the pixels on the screen again (the window was exposed),
  // unless they are fresh and hold nothing to show.
  virtual void showAgain() = 0;
  // The window's size has changed: what the pixels held is lost, and nothing
  // is shown from them until they are fitted again.
  virtual void resized() = 0;
  // Handles what the display sent for the way itself, once SDL's events so far
  // are handled; true when it handled any, which may have queued more of them.
  virtual bool takeEvents() { return false; }
};

// What the ways that put the changed parts on the screen at once have in
// common: whether the pixels are fresh, and the parts clipped to them.
class PartsShownAtOnce : public WindowPixels {
 public:
  bool fit(int width, int height) final;
  Backend::Target target() final { return {view(), fresh_}; }
  void show(std::span<const Rect> changed) final;
  void showAgain() final;
  void resized() final;

 protected:
  // Makes or keeps the pixels at this size; calls madeAnew() when it makes them.
  virtual bool refit(int width, int height) = 0;
  // The pixels last fitted.
  virtual PixelView view() = 0;
  // Puts the given parts (inside the pixels) on the screen, or all of the
  // pixels when `all`: the parts are then all of them, or none where the screen
  // was shown them before and is only to show them again.
  virtual void put(std::span<const Rect> parts, bool all) = 0;
  // The pixels a way may already have lost when the window's size changed.
  virtual void forget() {}
  void madeAnew() { fresh_ = true; }

 private:
  bool fresh_ = true;
  bool fitted_ = false;
  std::vector<Rect> parts_;
};

}  // namespace forms
