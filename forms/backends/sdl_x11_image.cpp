/*
 * Keeps the window's pixels twice: an ARGB surface that the caller paints through view(), and an
 * XImage in the visual's own layout. put() converts the given parts from the first to the second
 * pixel by pixel and sends them to the window. forWindow() reads the visual's masks once, and
 * refit() has to succeed before view() or put() has pixels to work on. Both copies are made and
 * released together, so they have the same size.
 */
#include "forms/backends/sdl_x11_image.hpp"

#include <SDL.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <utility>

#include "forms/backends/sdl_surface.hpp"

namespace forms {

namespace {

// Where one 8-bit channel goes in a pixel of the visual.
struct Channel {
  unsigned long mask = 0;
  int shift = 0;  // of the mask's lowest bit
  int bits = 0;

  // A mask of 0xE0 gives shift 5 and bits 3. The test for zero ends the first loop for an empty
  // mask, which keeps bits at 0.
  explicit Channel(unsigned long m) : mask(m) {
    while (m != 0 && (m & 1) == 0) m >>= 1, ++shift;
    while ((m & 1) != 0) m >>= 1, ++bits;
  }
  unsigned long place(unsigned value) const {
    if (bits == 0) return 0;
    // Narrow channels keep the value's top bits: with mask 0xE0, 0xFF becomes 7 and lands as 0xE0.
    // Wider ones are filled from the top, with zeros below.
    const unsigned long v = bits >= 8 ? value << (bits - 8) : value >> (8 - bits);
    return (v << shift) & mask;
  }
};

}  // namespace

struct X11Image::Impl {
  Display* display = nullptr;
  ::Window window = 0;
  Visual* visual = nullptr;
  int depth = 0;
  Channel red{0}, green{0}, blue{0};
  GC gc = nullptr;
  SDL_Surface* pixels = nullptr;
  XImage* image = nullptr;
  bool renewed = false;  // the pixels were made anew since the last refit

  void release() {
    if (image != nullptr) XDestroyImage(image);  // frees its data too
    image = nullptr;
    if (pixels != nullptr) SDL_FreeSurface(pixels);
    pixels = nullptr;
  }

  bool fit(int w, int h) {
    if (pixels != nullptr && pixels->w == w && pixels->h == h) return true;
    // The old pair goes first, so after a failure both pointers are null and put() does nothing.
    release();
    pixels = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (pixels == nullptr) return false;
    // XCreateImage takes the buffer; the bytes per line follow from the
    // server's pixmap format for this depth.
    image = XCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, 0, nullptr,
                         static_cast<unsigned>(w), static_cast<unsigned>(h), 32, 0);
    if (image != nullptr) {
      // Allocated with the C library because XDestroyImage releases the data with the image.
      image->data = static_cast<char*>(
          std::calloc(static_cast<std::size_t>(image->bytes_per_line), static_cast<std::size_t>(h)));
    }
    if (image == nullptr || image->data == nullptr) {
      release();
      return false;
    }
    renewed = true;
    return true;
  }

  void put(SDL_Rect r) {
    const SDL_Rect all{0, 0, pixels->w, pixels->h};
    if (!SDL_IntersectRect(&r, &all, &r)) return;
    for (int y = r.y; y < r.y + r.h; ++y) {
      const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels->pixels) +
                                                         static_cast<std::ptrdiff_t>(y) * pixels->pitch);
      for (int x = r.x; x < r.x + r.w; ++x) {
        const Uint32 p = row[x];
        // With masks 0xE0, 0x1C and 0x03, the pixel 0xFF8040 becomes 0xE0 | 0x10 | 0x01 = 0xF1.
        // XPutPixel takes care of the image's pixel size and byte order.
        XPutPixel(image, x, y, red.place((p >> 16) & 0xFF) | green.place((p >> 8) & 0xFF) | blue.place(p & 0xFF));
      }
    }
    XPutImage(display, window, gc, image, r.x, r.y, r.x, r.y, static_cast<unsigned>(r.w), static_cast<unsigned>(r.h));
  }
};

std::unique_ptr<X11Image> X11Image::forWindow(const NativeWindow& native) {
  if (native.kind != NativeWindow::Kind::X11) return nullptr;
  auto impl = std::make_unique<Impl>();
  impl->display = native.x11Display;
  impl->window = native.x11Window;
  XWindowAttributes attributes;
  if (XGetWindowAttributes(impl->display, impl->window, &attributes) == 0) return nullptr;
  if (attributes.visual->c_class != TrueColor) return nullptr;
  impl->visual = attributes.visual;
  impl->depth = attributes.depth;
  impl->red = Channel(attributes.visual->red_mask);
  impl->green = Channel(attributes.visual->green_mask);
  impl->blue = Channel(attributes.visual->blue_mask);
  // Made after the last check, so the early returns have nothing to free.
  impl->gc = XCreateGC(impl->display, impl->window, 0, nullptr);
  return std::unique_ptr<X11Image>(new X11Image(std::move(impl)));
}

X11Image::X11Image(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

X11Image::~X11Image() {
  impl_->release();
  // Needs the display connection still open.
  XFreeGC(impl_->display, impl_->gc);
}

bool X11Image::refit(int width, int height) {
  if (!impl_->fit(width, height)) return false;
  // Reported once for each new pair, so that the next show puts the whole window.
  if (std::exchange(impl_->renewed, false)) madeAnew();
  return true;
}

PixelView X11Image::view() { return viewOf(impl_->pixels); }

void X11Image::put(std::span<const Rect> parts, bool all) {
  if (impl_->pixels == nullptr) return;
  if (all) {
    impl_->put(SDL_Rect{0, 0, impl_->pixels->w, impl_->pixels->h});
  } else {
    for (const Rect& r : parts) impl_->put(SDL_Rect{r.x, r.y, r.w, r.h});
  }
  // Sends the queued requests without waiting for the server to handle them.
  XFlush(impl_->display);
}

}  // namespace forms
