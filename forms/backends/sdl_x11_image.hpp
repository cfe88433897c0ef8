#pragma once
// The window's pixels put on the X server by this program itself, for the
// screens where SDL has no window surface to offer: a TrueColor visual whose
// colour masks SDL has no pixel format for (the 8-bit visual of an X server
// whose default visual is colour-mapped, say). The backend then draws into
// surface() as into SDL's own and shows parts of it with show().
#include <memory>

struct SDL_Window;
struct SDL_Surface;
struct SDL_Rect;

namespace forms {

class X11Image {
 public:
  // Null when the window is not on X or its visual is not TrueColor.
  static std::unique_ptr<X11Image> forWindow(SDL_Window* window);
  ~X11Image();
  X11Image(const X11Image&) = delete;
  X11Image& operator=(const X11Image&) = delete;

  // 32-bit ARGB pixels the size of the window, made anew when its size has
  // changed (the content is then lost). Null when there is no memory for it.
  SDL_Surface* surface();
  // Puts the given parts of the surface (all of it when `count` is 0) into the window.
  void show(const SDL_Rect* rects, int count);

 private:
  struct Impl;
  explicit X11Image(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace forms
