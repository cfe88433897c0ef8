#include "forms/backends/sdl_x11_shm.hpp"

#include <SDL.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstring>
#include <utility>

#include "forms/backends/sdl_surface.hpp"

// Why the pixels may be written again once the server has processed the last
// put, and how that is known without asking it in the common case:
// - The server handles one client's requests in the order they were sent, and
//   copies a ShmPutImage's pixels out of the segment while it handles that
//   request. So once it has handled any later request, or sent an event or a
//   reply after it, the segment is free to be written.
// - Everything the server sends carries the serial of the last request it had
//   handled, and Xlib keeps the highest it has read (LastKnownRequestProcessed).
//   The serial of the last put of a present is kept, and the next target()
//   compares it with that: the segment is free when Xlib has read past it.
// - The last put of a present asks for a completion event, which the server
//   sends once it is done with the segment. It comes with the put's serial, so
//   Xlib has read far enough as soon as that event is in, even while no input
//   arrives at all. SDL's event pump reads it (and drops it) before the frame
//   is composed; where it has not been read yet, what has arrived is read
//   without waiting, and only where it has not arrived either does the target
//   wait for the server (XSync).

namespace forms {

namespace {

// Xlib's error handlers take no context: what the probe of an attach needs is
// kept here for the one round trip it lasts.
struct AttachProbe {
  int opcode = 0;  // MIT-SHM's major opcode
  bool failed = false;
  XErrorHandler previous = nullptr;
};

AttachProbe& probe() {
  static AttachProbe p;
  return p;
}

// The attach's own error is the answer; any other goes on to the handler that
// ends the program on X errors.
int onProbeError(Display* display, XErrorEvent* e) {
  if (e->request_code == probe().opcode) {
    probe().failed = true;
    return 0;
  }
  return probe().previous != nullptr ? probe().previous(display, e) : 0;
}

// The server attaches the segment by its number on its own machine: only a
// server reached by a local socket shares this process's memory.
bool isLocal(Display* display) {
  const char* name = DisplayString(display);
  return name != nullptr && (name[0] == ':' || std::strncmp(name, "unix:", 5) == 0);
}

// Pixels of the image are the runtime's 0x??RRGGBB words in this machine's order.
bool keepsComposedPixels(const XImage* image) {
  const int order = SDL_BYTEORDER == SDL_LIL_ENDIAN ? LSBFirst : MSBFirst;
  return image->bits_per_pixel == 32 && image->byte_order == order && image->bytes_per_line % 4 == 0 &&
         image->red_mask == 0xFF0000 && image->green_mask == 0xFF00 && image->blue_mask == 0xFF;
}

}  // namespace

struct X11SharedImage::Impl {
  Display* display = nullptr;
  ::Window window = 0;
  Visual* visual = nullptr;
  int depth = 0;
  int opcode = 0;
  GC gc = nullptr;
  XShmSegmentInfo segment{};
  XImage* image = nullptr;
  SDL_Surface* pixels = nullptr;
  unsigned long lastPut = 0;  // serial of the last put the segment may still be read for
  bool putPending = false;
  bool renewed = false;  // the pixels were made anew since the last refit

  // The server detaches after it has handled the puts sent before, and its
  // own mapping outlives ours: nothing needs to wait here.
  void release() {
    if (pixels != nullptr) SDL_FreeSurface(pixels);
    pixels = nullptr;
    if (image != nullptr) {
      XShmDetach(display, &segment);
      image->data = nullptr;  // the segment's, not Xlib's to free
      XDestroyImage(image);
      image = nullptr;
      shmdt(segment.shmaddr);
    }
    segment = XShmSegmentInfo{};
    putPending = false;
  }

  // Whether the server has attached the segment, asked with a round trip: a
  // refusal comes back as an X error.
  bool attach() {
    probe() = AttachProbe{opcode, false, XSetErrorHandler(onProbeError)};
    XSync(display, False);  // errors of earlier requests go to the usual handler
    const Status sent = XShmAttach(display, &segment);
    XSync(display, False);
    XSetErrorHandler(probe().previous);
    return sent != 0 && !probe().failed;
  }

  bool makeSegment(std::size_t bytes) {
    segment.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (segment.shmid < 0) return false;
    void* at = shmat(segment.shmid, nullptr, 0);
    if (at == reinterpret_cast<void*>(-1)) {
      shmctl(segment.shmid, IPC_RMID, nullptr);
      return false;
    }
    segment.shmaddr = static_cast<char*>(at);
    segment.readOnly = True;  // the server only reads it
    const bool attached = attach();
    // Removed at once: it lives as long as one of the two has it attached, so
    // it goes with this process however that ends.
    shmctl(segment.shmid, IPC_RMID, nullptr);
    if (!attached) {
      shmdt(segment.shmaddr);
      return false;
    }
    return true;
  }

  bool fit(int w, int h) {
    if (pixels != nullptr && pixels->w == w && pixels->h == h) return true;
    release();
    if (w <= 0 || h <= 0) return false;
    XImage* made = XShmCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, nullptr, &segment,
                                   static_cast<unsigned>(w), static_cast<unsigned>(h));
    if (made == nullptr) return false;
    if (!keepsComposedPixels(made) ||
        !makeSegment(static_cast<std::size_t>(made->bytes_per_line) * static_cast<std::size_t>(h))) {
      XDestroyImage(made);
      segment = XShmSegmentInfo{};
      return false;
    }
    image = made;
    image->data = segment.shmaddr;
    pixels = SDL_CreateRGBSurfaceWithFormatFrom(image->data, w, h, 32, image->bytes_per_line, SDL_PIXELFORMAT_RGB888);
    if (pixels == nullptr) {
      release();
      return false;
    }
    renewed = true;
    return true;
  }

  bool lastPutHandled() const { return static_cast<long>(LastKnownRequestProcessed(display) - lastPut) >= 0; }

  void awaitServer() {
    if (!putPending) return;
    if (!lastPutHandled()) XEventsQueued(display, QueuedAfterReading);
    if (!lastPutHandled()) XSync(display, False);
    putPending = false;
  }

  void put(SDL_Rect r, bool last) {
    const SDL_Rect all{0, 0, image->width, image->height};
    if (!SDL_IntersectRect(&r, &all, &r)) return;
    XShmPutImage(display, window, gc, image, r.x, r.y, r.x, r.y, static_cast<unsigned>(r.w),
                 static_cast<unsigned>(r.h), last ? True : False);
  }
};

std::unique_ptr<X11SharedImage> X11SharedImage::forWindow(SDL_Window* window, const NativeWindow& native) {
  if (native.kind != NativeWindow::Kind::X11) return nullptr;
  Display* display = native.x11Display;
  int opcode = 0, firstEvent = 0, firstError = 0;
  if (!isLocal(display) || XQueryExtension(display, "MIT-SHM", &opcode, &firstEvent, &firstError) == 0 ||
      XShmQueryExtension(display) == 0) {
    return nullptr;
  }
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, native.x11Window, &attributes) == 0) return nullptr;
  // SDL makes its windows on a DirectColor visual where there is one, and
  // gives them a colour map that passes every channel through unchanged.
  const int kind = attributes.visual->c_class;
  if (kind != TrueColor && kind != DirectColor) return nullptr;
  auto impl = std::make_unique<Impl>();
  impl->display = display;
  impl->window = native.x11Window;
  impl->visual = attributes.visual;
  impl->depth = attributes.depth;
  impl->opcode = opcode;
  impl->gc = XCreateGC(display, impl->window, 0, nullptr);
  std::unique_ptr<X11SharedImage> made(new X11SharedImage(std::move(impl)));
  // The first segment answers whether the server takes one at all.
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  if (!made->refit(w, h)) return nullptr;
  return made;
}

X11SharedImage::X11SharedImage(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

X11SharedImage::~X11SharedImage() {
  impl_->release();
  XFreeGC(impl_->display, impl_->gc);
}

bool X11SharedImage::refit(int width, int height) {
  if (!impl_->fit(width, height)) return false;
  if (std::exchange(impl_->renewed, false)) madeAnew();
  impl_->awaitServer();
  return true;
}

PixelView X11SharedImage::view() { return viewOf(impl_->pixels); }

void X11SharedImage::put(std::span<const Rect> parts, bool all) {
  if (impl_->image == nullptr) return;
  if (all) {
    impl_->put(SDL_Rect{0, 0, impl_->image->width, impl_->image->height}, true);
  } else {
    for (std::size_t i = 0; i < parts.size(); ++i) {
      const Rect& r = parts[i];
      impl_->put(SDL_Rect{r.x, r.y, r.w, r.h}, i + 1 == parts.size());
    }
  }
  impl_->lastPut = NextRequest(impl_->display) - 1;
  impl_->putPending = true;
  XFlush(impl_->display);
}

}  // namespace forms
