/*
 * Brings the runtime's 32-bit pixels to the window through SDL's window surface. forWindow picks
 * the class by the surface's layout: one paints in place, the other composes in a canvas and
 * converts. A refit must have accepted a surface before pixels are painted in place or converted,
 * as both go through surface_. put then converts the parts before SDL shows them.
 */
#include "forms/backends/sdl_surface.hpp"

#include <SDL.h>

#include "forms/backends/sdl_error.hpp"

namespace forms {

PixelView viewOf(const SDL_Surface* surface) {
  // SDL's pitch is in bytes, the view's stride in pixels: a pitch of 3328 gives 832, even where w
  // is 800.
  return PixelView(static_cast<std::uint32_t*>(surface->pixels), surface->w, surface->h, surface->pitch / 4);
}

std::unique_ptr<SdlSurfacePixels> SdlSurfacePixels::forWindow(SDL_Window* window, std::string& why) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface == nullptr) {
    why = SDL_GetError();
    return nullptr;
  }
  if (SdlSurfaceDirect::takes(surface)) return std::make_unique<SdlSurfaceDirect>(window);
  return std::make_unique<SdlSurfaceConverted>(window);
}

bool SdlSurfacePixels::refit(int, int) {
  // SDL makes its surface the window's size.
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) {
    failure_ = SDL_GetError();
    return false;
  }
  // A resize forgets the old surface, so one SDL makes anew at the same
  // address is still taken as new.
  if (surface == surface_) return true;
  // surface_ changes only once adopt accepts, so a refused surface is tried again at the next
  // refit.
  if (!adopt(surface)) {
    failure_ = "its pixels changed their layout";
    return false;
  }
  surface_ = surface;
  madeAnew();
  return true;
}

void SdlSurfacePixels::put(std::span<const Rect> parts, bool all) {
  convert(parts);
  if (all) {
    checkSdl(SDL_UpdateWindowSurface(window_), "cannot show the window");
    return;
  }
  rects_.clear();
  for (const Rect& r : parts) rects_.push_back(SDL_Rect{r.x, r.y, r.w, r.h});
  checkSdl(SDL_UpdateWindowSurfaceRects(window_, rects_.data(), static_cast<int>(rects_.size())),
           "cannot show the window");
}

bool SdlSurfaceDirect::takes(const SDL_Surface* surface) {
  const Uint32 format = surface->format->format;
  // Painting in place takes no lock, and viewOf's division by 4 must come out even.
  return (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) && !SDL_MUSTLOCK(surface) &&
         surface->pitch % 4 == 0;
}

bool SdlSurfaceDirect::adopt(SDL_Surface* surface) { return takes(surface); }

PixelView SdlSurfaceDirect::view() { return viewOf(surface_); }

bool SdlSurfaceConverted::adopt(SDL_Surface* surface) {
  converted_.resize(surface->w, surface->h, 0xFF000000u);
  return true;
}

void SdlSurfaceConverted::convert(std::span<const Rect> parts) {
  for (const Rect& r : parts) {
    if (SDL_MUSTLOCK(surface_)) checkSdl(SDL_LockSurface(surface_), "cannot draw into the window");
    // With 2 bytes per pixel and a pitch of 1600, a part at (10, 3) starts 4820 bytes in.
    auto* dst = static_cast<std::uint8_t*>(surface_->pixels) + static_cast<std::ptrdiff_t>(r.y) * surface_->pitch +
                static_cast<std::ptrdiff_t>(r.x) * surface_->format->BytesPerPixel;
    const int converted = SDL_ConvertPixels(r.w, r.h, SDL_PIXELFORMAT_ARGB8888, converted_.row(r.y) + r.x,
                                            converted_.width() * 4, surface_->format->format, dst, surface_->pitch);
    if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
    // Checked after the unlock, as a throw before it would leave the surface locked.
    checkSdl(converted, "cannot draw into the window");
  }
}

}  // namespace forms
