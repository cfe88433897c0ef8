#include "forms/backends/x11_shared_segment.hpp"

#include <X11/Xlib-xcb.h>
#include <sys/ipc.h>
#include <sys/mman.h>
#include <sys/shm.h>
#include <unistd.h>
#include <xcb/shm.h>

#include <cstdint>
#include <cstdlib>

// The attach by descriptor goes out on the connection Xlib holds, through xcb,
// while everything else on it is Xlib's. That keeps Xlib's serials right:
// - Xlib hands the socket to xcb when xcb wants to send (flushing what Xlib
//   had buffered first), and takes it back before its next request, learning
//   then how many requests were sent meanwhile. So NextRequest() is exact
//   again by the time the next put is made, and a put's serial is read right
//   after the put.
// - The attach is a checked request whose error, if any, xcb_request_check
//   takes for itself: it never reaches Xlib's error handlers, and errors of
//   other requests stay where Xlib finds them.
// - xcb_request_check waits for the attach's answer; events read on the way
//   stay queued for Xlib, with their serials, which is all that
//   LastKnownRequestProcessed() is made of.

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
  if (e->request_code == probe().opcode && e->minor_code == XCB_SHM_ATTACH) {
    probe().failed = true;
    return 0;
  }
  return probe().previous != nullptr ? probe().previous(display, e) : 0;
}

}  // namespace

X11SharedSegment::Made X11SharedSegment::make(const X11SharedMemoryServer& server, std::size_t bytes) {
  release();
  display_ = server.display;
  opcode_ = server.opcode;
  if (server.takesDescriptors) return attachDescriptor(bytes) ? Made::Attached : Made::Refused;
  return attachNumbered(bytes);
}

bool X11SharedSegment::attachDescriptor(std::size_t bytes) {
  const int fd = memfd_create("window pixels", MFD_CLOEXEC);
  if (fd < 0) return false;
  void* at = MAP_FAILED;
  if (ftruncate(fd, static_cast<off_t>(bytes)) == 0) at = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (at == MAP_FAILED) {
    close(fd);
    return false;
  }
  xcb_connection_t* connection = XGetXCBConnection(display_);
  const std::uint32_t id = xcb_generate_id(connection);
  if (id == static_cast<std::uint32_t>(-1)) {
    close(fd);
    munmap(at, bytes);
    return false;
  }
  // xcb closes the descriptor once it is sent: the mapping keeps the memory.
  const xcb_void_cookie_t attach = xcb_shm_attach_fd_checked(connection, id, fd, 1);
  if (xcb_generic_error_t* error = xcb_request_check(connection, attach)) {
    std::free(error);
    munmap(at, bytes);
    return false;
  }
  info_.shmid = -1;
  info_.shmseg = id;
  info_.shmaddr = static_cast<char*>(at);
  info_.readOnly = True;
  mapped_ = bytes;
  return true;
}

X11SharedSegment::Made X11SharedSegment::attachNumbered(std::size_t bytes) {
  info_.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
  if (info_.shmid < 0) return Made::Refused;
  void* at = shmat(info_.shmid, nullptr, 0);
  // Removed before anything else is done: Linux still lets the server attach
  // it by its number, and it goes as soon as neither of the two has it.
  shmctl(info_.shmid, IPC_RMID, nullptr);
  if (at == reinterpret_cast<void*>(-1)) {
    info_ = XShmSegmentInfo{};
    return Made::Refused;
  }
  info_.shmaddr = static_cast<char*>(at);
  info_.readOnly = True;  // the server only reads it
  if (!probeAttach()) {
    shmdt(at);
    info_ = XShmSegmentInfo{};
    return Made::Refused;
  }
  shmid_ds held{};
  if (shmctl(info_.shmid, IPC_STAT, &held) != 0 || held.shm_nattch != 2) {
    release();
    return Made::NotShared;
  }
  return Made::Attached;
}

// Whether the server has attached the segment, asked with a round trip: a
// refusal comes back as an X error of this very request.
bool X11SharedSegment::probeAttach() {
  XSync(display_, False);  // errors of earlier requests go to the usual handler
  probe() = AttachProbe{opcode_, false, XSetErrorHandler(onProbeError)};
  const Status sent = XShmAttach(display_, &info_);
  XSync(display_, False);
  XSetErrorHandler(probe().previous);
  return sent != 0 && !probe().failed;
}

void X11SharedSegment::release() {
  if (info_.shmaddr == nullptr) return;
  XShmDetach(display_, &info_);
  if (mapped_ > 0) {
    munmap(info_.shmaddr, mapped_);
  } else {
    shmdt(info_.shmaddr);
  }
  info_ = XShmSegmentInfo{};
  mapped_ = 0;
}

}  // namespace forms
