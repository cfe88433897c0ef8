#pragma once
// Memory this process writes and a local X server reads (MIT-SHM), and how the
// server is told which memory it is:
// - by file descriptor, where the server offers MIT-SHM 1.2: an anonymous
//   memfd passed over the socket. Nobody else can name it, and it goes with
//   the last mapping of it however the program ends;
// - by SysV segment number elsewhere. The number means the segment of that
//   number in the server's IPC namespace, which is another one where the
//   server runs in a container of its own: the server may then attach someone
//   else's memory. So after the attach the segment is asked whether the
//   server holds it (two attachments: ours and the server's), and it is
//   marked removed at once, so that it never outlives the two.
#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <cstddef>

namespace forms {

// What the server offers, asked once per connection.
struct X11SharedMemoryServer {
  Display* display = nullptr;
  int opcode = 0;                 // MIT-SHM's major opcode
  bool takesDescriptors = false;  // MIT-SHM 1.2 or later
};

class X11SharedSegment {
 public:
  enum class Made : unsigned char {
    Attached,
    Refused,    // no memory, or the server would not attach it
    NotShared,  // the server attached another segment of the same number
  };

  X11SharedSegment() = default;
  ~X11SharedSegment() { release(); }
  X11SharedSegment(const X11SharedSegment&) = delete;
  X11SharedSegment& operator=(const X11SharedSegment&) = delete;

  // Releases what it held, then makes `bytes` of memory the server has
  // attached, read-only for it.
  Made make(const X11SharedMemoryServer& server, std::size_t bytes);
  // Detaches and unmaps. The server detaches after it has handled the puts
  // sent before, and its own mapping outlives ours: nothing waits here.
  void release();

  // Where Xlib's shared images find the segment: its address stays the same
  // for this object's life, while what it says changes with make().
  XShmSegmentInfo* info() { return &info_; }
  char* memory() const { return info_.shmaddr; }

 private:
  bool attachDescriptor(std::size_t bytes);
  Made attachNumbered(std::size_t bytes);
  bool probeAttach();

  Display* display_ = nullptr;
  int opcode_ = 0;
  XShmSegmentInfo info_{};
  std::size_t mapped_ = 0;  // bytes of a memfd's mapping; 0 for a SysV segment
};

}  // namespace forms
