#include "forms/backends/sdl_wayland_pixels.hpp"

#include <SDL.h>
#include <SDL_syswm.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "forms/region.hpp"

// How the buffers take turns:
// - The compositor reads a buffer from the commit that attaches it until it
//   releases it (wl_buffer.release); only then may it be written again. The
//   one shown last is taken again as soon as it is released, as it holds the
//   picture already; otherwise another released one is, made up to date from
//   the one shown last in the parts shown since it was written. Where all are
//   held one more is made, up to kMostBuffers, and past that the compositor is
//   waited for.
// - A buffer that the window's surface may still show is destroyed only after
//   a commit has put another in its place: the compositor would otherwise be
//   left to show one it can no longer read.
// - Releases come on an event queue of this class's own, and the window's
//   configure events on another, so that which of them came is known. Both are
//   read from the connection with the rest, by SDL's event pump or the
//   backend's wait, and handled here.

namespace forms {

namespace {

// Three suffice where the compositor holds the one it shows and one it has not
// yet replaced; the fourth covers a compositor that is slow to let go.
constexpr std::size_t kMostBuffers = 4;

struct Buffer {
  wl_buffer* proxy = nullptr;
  std::uint32_t* pixels = nullptr;
  std::size_t bytes = 0;
  bool held = false;   // attached, and not released by the compositor since
  bool blank = true;   // holds nothing of the picture yet
  Region stale;        // parts shown from other buffers since this one was written

  Buffer() = default;
  Buffer(const Buffer&) = delete;
  Buffer& operator=(const Buffer&) = delete;
  ~Buffer() {
    if (proxy != nullptr) wl_buffer_destroy(proxy);
    if (pixels != nullptr) munmap(pixels, bytes);
  }
};

void onRelease(void* data, wl_buffer* /*buffer*/) { static_cast<Buffer*>(data)->held = false; }
const wl_buffer_listener kReleaseListener = {onRelease};

void onGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t /*version*/) {
  if (std::strcmp(interface, wl_shm_interface.name) != 0) return;
  auto** shm = static_cast<wl_shm**>(data);
  if (*shm == nullptr) *shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
}
void onGlobalRemove(void* /*data*/, wl_registry* /*registry*/, std::uint32_t /*name*/) {}
const wl_registry_listener kRegistryListener = {onGlobal, onGlobalRemove};

}  // namespace

struct WaylandBuffers::Impl {
  SDL_Window* window = nullptr;
  wl_display* display = nullptr;
  wl_surface* surface = nullptr;
  wl_event_queue* releases = nullptr;    // the buffers' events
  wl_event_queue* configures = nullptr;  // the window's shell surface's events, once it is shown
  wl_shm* shm = nullptr;                 // on `releases`, and so is every buffer made from it
  std::vector<wl_proxy*> followed;       // the shell surface's objects moved to `configures`

  int width = 0, height = 0;
  std::vector<std::unique_ptr<Buffer>> buffers;  // all of the fitted size
  std::vector<std::unique_ptr<Buffer>> retired;  // of another size, until a commit replaces them
  Buffer* back = nullptr;   // handed out to be written, or none yet
  Buffer* front = nullptr;  // attached last, or none since the buffers were made
  bool fresh = true;        // made anew since the last show: nothing to show from them
  bool configured = false;  // a configure came since the last commit
  std::string why;          // of the last failed fit
  std::vector<Rect> shownParts;  // of the present under way, kept so that a frame allocates nothing

  ~Impl() {
    // The shell surface goes with SDL's window, after this: its events go
    // back to SDL's queue, and none of those already here is lost.
    if (configures != nullptr) wl_display_dispatch_queue_pending(display, configures);
    for (wl_proxy* p : followed) wl_proxy_set_queue(p, nullptr);
    back = front = nullptr;
    buffers.clear();
    retired.clear();
    if (shm != nullptr) wl_shm_destroy(shm);
    wl_display_flush(display);
    if (releases != nullptr) wl_event_queue_destroy(releases);
    if (configures != nullptr) wl_event_queue_destroy(configures);
  }

  Rect bounds() const { return {0, 0, width, height}; }
  PixelView view(const Buffer& b) const { return PixelView(b.pixels, width, height, width); }

  std::unique_ptr<Buffer> make() {
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    const std::size_t bytes = stride * static_cast<std::size_t>(height);
    if (bytes > INT32_MAX) {
      why = "the window is too large for shared memory";
      return nullptr;
    }
    auto b = std::make_unique<Buffer>();
    const int fd = memfd_create("mandelflight-pixels", MFD_CLOEXEC);
    if (fd < 0 || ftruncate(fd, static_cast<off_t>(bytes)) != 0) {
      why = std::string("no shared memory for its pixels: ") + std::strerror(errno);
      if (fd >= 0) close(fd);
      return nullptr;
    }
    void* at = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (at == MAP_FAILED) {
      why = std::string("no shared memory for its pixels: ") + std::strerror(errno);
      close(fd);
      return nullptr;
    }
    b->pixels = static_cast<std::uint32_t*>(at);
    b->bytes = bytes;
    // The compositor maps the memory itself: the pool may go at once, and
    // the descriptor with it.
    wl_shm_pool* pool = wl_shm_create_pool(shm, fd, static_cast<std::int32_t>(bytes));
    b->proxy = wl_shm_pool_create_buffer(pool, 0, width, height, static_cast<std::int32_t>(stride),
                                         WL_SHM_FORMAT_XRGB8888);
    wl_shm_pool_destroy(pool);
    close(fd);
    wl_buffer_add_listener(b->proxy, &kReleaseListener, b.get());
    return b;
  }

  // Brings a buffer to the picture shown last, as it is taken to be written.
  void catchUp(Buffer& b) {
    if (front != nullptr && &b != front) {
      if (b.blank) {
        blitPixels(view(b), view(*front), bounds(), 0, 0);
      } else {
        for (const Rect& r : b.stale.rects()) blitPixels(view(b), view(*front), r, r.x, r.y);
      }
      b.blank = false;
    }
    b.stale.clear();
  }

  Buffer* released() {
    if (front != nullptr && !front->held) return front;
    for (auto& b : buffers) {
      if (!b->held) return b.get();
    }
    return nullptr;
  }

  Buffer* writable() {
    wl_display_dispatch_queue_pending(display, releases);
    if (Buffer* b = released()) return b;
    if (buffers.size() < kMostBuffers) {
      if (auto made = make()) {
        buffers.push_back(std::move(made));
        return buffers.back().get();
      }
    }
    // The compositor lets go of a replaced buffer once it has handled the
    // commit that replaced it: a round trip answers for those, and otherwise
    // the wait goes on until it shows the next frame.
    if (wl_display_roundtrip_queue(display, releases) >= 0) {
      while (released() == nullptr) {
        if (wl_display_dispatch_queue(display, releases) < 0) break;
      }
    }
    // Where the connection broke, nothing reads the buffers any more.
    if (Buffer* b = released()) return b;
    return buffers.front().get();
  }

  void commit() {
    wl_surface_commit(surface);
    wl_display_flush(display);
    configured = false;
  }

  void attach(Buffer& b, std::span<const Rect> parts) {
    wl_surface_attach(surface, b.proxy, 0, 0);
    for (const Rect& r : parts) {
      if (wl_proxy_get_version(reinterpret_cast<wl_proxy*>(surface)) >= WL_SURFACE_DAMAGE_BUFFER_SINCE_VERSION) {
        wl_surface_damage_buffer(surface, r.x, r.y, r.w, r.h);
      } else {
        wl_surface_damage(surface, r.x, r.y, r.w, r.h);  // the same: SDL gives the surface a buffer scale of 1
      }
    }
    commit();
    b.held = true;
    front = &b;
    retired.clear();
  }

  // The window's shell surface exists once SDL has shown the window, which it
  // does before the first present (it is asked of SDL then: the native window
  // was asked before): from then on its configure events come here. None of
  // them can wait in SDL's queue yet, as the compositor configures a window
  // again only once a buffer has mapped it.
  void follow() {
    if (configures != nullptr) return;
    configures = wl_display_create_queue(display);
#if defined(SDL_VIDEO_DRIVER_WAYLAND)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_WAYLAND) return;
    // The toplevel's configure comes before the surface's, which completes
    // it: both on the one queue, they are handled in that order.
    for (void* p : {static_cast<void*>(info.info.wl.xdg_toplevel), static_cast<void*>(info.info.wl.xdg_surface)}) {
      if (p == nullptr) continue;
      wl_proxy_set_queue(static_cast<wl_proxy*>(p), configures);
      followed.push_back(static_cast<wl_proxy*>(p));
    }
#endif
  }
};

std::unique_ptr<WaylandBuffers> WaylandBuffers::forWindow(SDL_Window* window, const NativeWindow& native) {
  if (native.kind != NativeWindow::Kind::Wayland) return nullptr;
  // The buffers' pixels are XRGB8888 in this machine's order: Wayland's
  // formats are little-endian.
  if (SDL_BYTEORDER != SDL_LIL_ENDIAN) return nullptr;
  auto impl = std::make_unique<Impl>();
  impl->window = window;
  impl->display = native.waylandDisplay;
  impl->surface = native.waylandSurface;
  impl->releases = wl_display_create_queue(impl->display);
  // Objects made from a wrapper on this queue, and from those, are on it too.
  auto* onQueue = static_cast<wl_display*>(wl_proxy_create_wrapper(impl->display));
  wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(onQueue), impl->releases);
  wl_registry* registry = wl_display_get_registry(onQueue);
  wl_proxy_wrapper_destroy(onQueue);
  wl_registry_add_listener(registry, &kRegistryListener, &impl->shm);
  const int answered = wl_display_roundtrip_queue(impl->display, impl->releases);
  wl_registry_destroy(registry);
  // XRGB8888 is a format every compositor takes.
  if (answered < 0 || impl->shm == nullptr) return nullptr;
  return std::unique_ptr<WaylandBuffers>(new WaylandBuffers(std::move(impl)));
}

WaylandBuffers::WaylandBuffers(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

WaylandBuffers::~WaylandBuffers() = default;

bool WaylandBuffers::fit(int width, int height) {
  Impl& m = *impl_;
  if (width == m.width && height == m.height && !m.buffers.empty()) return true;
  if (width <= 0 || height <= 0) {
    m.why = "the window has no client area";
    return false;
  }
  for (auto& b : m.buffers) m.retired.push_back(std::move(b));
  m.buffers.clear();
  m.back = m.front = nullptr;
  m.width = width;
  m.height = height;
  m.fresh = true;
  // The first buffer answers whether there is memory for them at all.
  auto first = m.make();
  if (first == nullptr) {
    m.width = m.height = 0;
    return false;
  }
  m.buffers.push_back(std::move(first));
  return true;
}

std::string WaylandBuffers::failure() const { return impl_->why; }

Backend::Target WaylandBuffers::target() {
  Impl& m = *impl_;
  if (m.back == nullptr) {
    m.back = m.writable();
    if (!m.fresh) m.catchUp(*m.back);
  }
  return {m.view(*m.back), m.fresh};
}

void WaylandBuffers::show(std::span<const Rect> changed) {
  Impl& m = *impl_;
  if (m.back == nullptr) return;  // nothing was written since the last show
  std::vector<Rect>& parts = m.shownParts;
  parts.clear();
  if (m.fresh) {
    parts.push_back(m.bounds());
  } else {
    for (const Rect& r : changed) {
      const Rect in = r.intersect(m.bounds());
      if (!in.empty()) parts.push_back(in);
    }
    if (parts.empty()) return;
  }
  m.follow();
  Buffer& shown = *m.back;
  m.attach(shown, parts);
  shown.blank = false;
  shown.stale.clear();
  for (auto& b : m.buffers) {
    if (b.get() == &shown || b->blank) continue;
    for (const Rect& r : parts) b->stale.add(r);
  }
  m.back = nullptr;
  m.fresh = false;
}

void WaylandBuffers::showAgain() {
  Impl& m = *impl_;
  if (m.fresh || m.front == nullptr) return;
  // Attached again, the buffer shown last is held again.
  if (m.back == m.front) m.back = nullptr;
  const Rect all = m.bounds();
  m.attach(*m.front, std::span<const Rect>(&all, 1));
}

void WaylandBuffers::resized() {
  impl_->fresh = true;
  impl_->back = nullptr;
}

bool WaylandBuffers::takeEvents() {
  Impl& m = *impl_;
  wl_display_dispatch_queue_pending(m.display, m.releases);
  if (m.configures == nullptr) return false;
  if (wl_display_dispatch_queue_pending(m.display, m.configures) > 0) {
    m.configured = true;
    return true;
  }
  // What the configure changed is handled: commit it, with the picture as it
  // is (a new size shows with the next present instead).
  if (m.configured && !m.fresh && m.front != nullptr) m.commit();
  return false;
}

}  // namespace forms
