#pragma once
// The window's pixels in memory shared with a local X server (MIT-SHM), in
// the layout the runtime composes in: the runtime paints straight into the
// segment, and showing a part is one request that copies it on the server's
// side. Nothing waits for the server while a frame is shown; only before the
// pixels are written again is it made sure that the server has read them.
#include <memory>
#include <string>

#include "forms/backends/native_window.hpp"
#include "forms/backends/window_pixels.hpp"

struct SDL_Window;

namespace forms {

class X11SharedImage final : public PartsShownAtOnce {
 public:
  // Null unless the window is on a local X server that shares memory with
  // this process and its visual keeps 32-bit pixels as XRGB8888 (the usual
  // 24-bit visual, TrueColor or DirectColor): the caller then shows the window some other way.
  static std::unique_ptr<X11SharedImage> forWindow(SDL_Window* window, const NativeWindow& native);
  ~X11SharedImage() override;
  X11SharedImage(const X11SharedImage&) = delete;
  X11SharedImage& operator=(const X11SharedImage&) = delete;

  std::string failure() const override { return "no shared memory for its pixels"; }

 private:
  // The shared pixels the size of the window, free to be written once fitted:
  // the server has read all that was shown from them. Made anew (its content
  // lost) when the window's size has changed; false when no segment can be
  // had for it.
  bool refit(int width, int height) override;
  PixelView view() override;
  // Puts the parts into the window without waiting for the server to do it.
  void put(std::span<const Rect> parts, bool all) override;

  struct Impl;
  explicit X11SharedImage(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace forms
