#pragma once
// The window's pixels in memory shared with a local X server (MIT-SHM), in
// the layout the runtime composes in: the runtime paints straight into the
// segment, and showing a part is one request that copies it on the server's
// side. Nothing waits for the server while a frame is shown; only before the
// pixels are written again is it made sure that the server has read them.
#include <memory>

struct SDL_Window;
struct SDL_Surface;
struct SDL_Rect;

namespace forms {

class X11SharedImage {
 public:
  // Null unless the window is on a local X server that shares memory with
  // this process and its visual keeps 32-bit pixels as XRGB8888 (the usual
  // 24-bit visual, TrueColor or DirectColor): the caller then shows the window some other way.
  static std::unique_ptr<X11SharedImage> forWindow(SDL_Window* window);
  ~X11SharedImage();
  X11SharedImage(const X11SharedImage&) = delete;
  X11SharedImage& operator=(const X11SharedImage&) = delete;

  // The shared pixels the size of the window, free to be written: the server
  // has read all that was shown from them. Made anew (its content lost) when
  // the window's size has changed; null when no segment can be had for it.
  SDL_Surface* surface();
  // Puts the given parts of the pixels (all of them when `count` is 0) into
  // the window, without waiting for the server to do it.
  void show(const SDL_Rect* rects, int count);

 private:
  struct Impl;
  explicit X11SharedImage(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace forms
