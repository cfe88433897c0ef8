#pragma once
// The window's pixels in SDL's own window surface: on X a shared-memory or
// plain image SDL puts on the server, on Wayland a texture SDL draws with a
// renderer of its own (sdl_video.cpp chooses).
#include <memory>
#include <string>
#include <vector>

#include "forms/backends/window_pixels.hpp"
#include "forms/canvas.hpp"

struct SDL_Window;
struct SDL_Surface;
struct SDL_Rect;

namespace forms {

// The 32-bit pixels of a surface that keeps them as they are composed.
PixelView viewOf(const SDL_Surface* surface);

// What the two layouts have in common: the surface SDL makes (anew at a new
// size), and handing its parts to SDL.
class SdlSurfacePixels : public PartsShownAtOnce {
 public:
  // SDL's surface of `window` in whichever of the two layouts it keeps; null
  // when SDL has none for it, and `why` says why.
  static std::unique_ptr<SdlSurfacePixels> forWindow(SDL_Window* window, std::string& why);
  std::string failure() const override { return failure_; }

 protected:
  explicit SdlSurfacePixels(SDL_Window* window) : window_(window) {}
  bool refit(int width, int height) final;
  void put(std::span<const Rect> parts, bool all) final;
  void forget() final { surface_ = nullptr; }
  // Takes a surface SDL has made: false when its layout is not this one's.
  virtual bool adopt(SDL_Surface* surface) = 0;
  // Brings the parts into the surface before SDL shows them.
  virtual void convert(std::span<const Rect> parts) = 0;

  SDL_Window* window_;
  SDL_Surface* surface_ = nullptr;  // the surface the pixels were fitted to
  std::string failure_;
  std::vector<SDL_Rect> rects_;  // the parts, as SDL takes them
};

// The surface keeps pixels exactly as the runtime composes them (XRGB8888
// takes the opaque alpha byte as padding): the runtime paints straight into it,
// and nothing is copied on the way to the screen.
class SdlSurfaceDirect final : public SdlSurfacePixels {
 public:
  explicit SdlSurfaceDirect(SDL_Window* window) : SdlSurfacePixels(window) {}
  // Whether `surface` can be painted into in place.
  static bool takes(const SDL_Surface* surface);

 private:
  bool adopt(SDL_Surface* surface) override;
  PixelView view() override;
  void convert(std::span<const Rect>) override {}
};

// Any other layout: the runtime composes into a canvas, whose changed parts
// are converted into the surface's layout when they are shown.
class SdlSurfaceConverted final : public SdlSurfacePixels {
 public:
  explicit SdlSurfaceConverted(SDL_Window* window) : SdlSurfacePixels(window) {}

 private:
  bool adopt(SDL_Surface* surface) override;
  PixelView view() override { return converted_.view(); }
  void convert(std::span<const Rect> parts) override;

  Canvas converted_;
};

}  // namespace forms
