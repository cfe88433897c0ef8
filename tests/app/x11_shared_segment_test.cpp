// Memory shared with a private X server, on a connection and a window of the
// test's own: what is written shows, the serials Xlib keeps stay right after
// an attach sent through xcb, a segment by number is removed at once and held
// by the server, and the attach's probe takes no earlier error for its answer.
#include <gtest/gtest.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "forms/backends/x11_shared_segment.hpp"
#include "testing/x_session.hpp"

namespace forms {
namespace {

constexpr int kSide = 32;

struct Way {
  const char* name;
  bool descriptors;
};

class X11SharedSegmentTest : public ::testing::TestWithParam<Way> {
 protected:
  static void SetUpTestSuite() { x = std::make_unique<mftest::Xvfb>(); }
  static void TearDownTestSuite() { x.reset(); }

  void SetUp() override {
    display = XOpenDisplay(x->display().c_str());
    ASSERT_NE(display, nullptr);
    int firstError = 0;
    ASSERT_TRUE(XQueryExtension(display, "MIT-SHM", &server.opcode, &firstEvent, &firstError));
    server.display = display;
    server.takesDescriptors = GetParam().descriptors;
    errors().clear();
    previous = XSetErrorHandler(record);
    window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, kSide, kSide, 0, 0, 0);
    XSelectInput(display, window, StructureNotifyMask);
    XMapWindow(display, window);
    XEvent e;
    do XNextEvent(display, &e);
    while (e.type != MapNotify);
  }
  void TearDown() override {
    if (display == nullptr) return;
    XSetErrorHandler(previous);
    XCloseDisplay(display);
  }

  // An image of the window's size in the segment, once it has been made.
  XImage* imageIn(X11SharedSegment& segment) {
    const int screen = DefaultScreen(display);
    XImage* image = XShmCreateImage(display, DefaultVisual(display, screen), DefaultDepth(display, screen), ZPixmap,
                                    nullptr, segment.info(), kSide, kSide);
    if (image != nullptr && segment.make(server, static_cast<std::size_t>(image->bytes_per_line) * kSide) ==
                                X11SharedSegment::Made::Attached) {
      image->data = segment.memory();
      return image;
    }
    if (image != nullptr) XDestroyImage(image);
    return nullptr;
  }
  static void forget(XImage* image) {
    image->data = nullptr;  // the segment's
    XDestroyImage(image);
  }

  static std::vector<XErrorEvent>& errors() {
    static std::vector<XErrorEvent> seen;
    return seen;
  }
  static int record(Display*, XErrorEvent* e) {
    errors().push_back(*e);
    return 0;
  }

  static inline std::unique_ptr<mftest::Xvfb> x;
  Display* display = nullptr;
  X11SharedMemoryServer server;
  int firstEvent = 0;
  XErrorHandler previous = nullptr;
  ::Window window = 0;
};

// The put's completion comes with the put's own serial, as Xlib numbered it,
// and the window shows what was written.
TEST_P(X11SharedSegmentTest, ThePutShowsWhatWasWrittenAndCompletesUnderItsOwnSerial) {
  X11SharedSegment segment;
  XImage* image = imageIn(segment);
  ASSERT_NE(image, nullptr);
  for (int y = 0; y < kSide; ++y)
    for (int x0 = 0; x0 < kSide; ++x0) XPutPixel(image, x0, y, static_cast<unsigned long>(x0 * 8) << 16 | y * 8);
  GC gc = XCreateGC(display, window, 0, nullptr);
  XShmPutImage(display, window, gc, image, 0, 0, 0, 0, kSide, kSide, True);
  const unsigned long put = NextRequest(display) - 1;
  XEvent e;
  do XNextEvent(display, &e);
  while (e.type != firstEvent + ShmCompletion);
  EXPECT_EQ(e.xany.serial, put);
  EXPECT_GE(static_cast<long>(LastKnownRequestProcessed(display) - put), 0);
  XImage* shown = XGetImage(display, window, 0, 0, kSide, kSide, AllPlanes, ZPixmap);
  ASSERT_NE(shown, nullptr);
  int differing = 0;
  for (int y = 0; y < kSide; ++y)
    for (int x0 = 0; x0 < kSide; ++x0) differing += XGetPixel(shown, x0, y) != XGetPixel(image, x0, y);
  EXPECT_EQ(differing, 0);
  XDestroyImage(shown);
  XFreeGC(display, gc);
  forget(image);
  EXPECT_TRUE(errors().empty());
}

// A put that fails (into a window that is not there) just before another
// segment is attached: its error goes to the usual handler, and the attach
// still succeeds.
TEST_P(X11SharedSegmentTest, AnEarlierFailedPutIsNotTakenForARefusedAttach) {
  X11SharedSegment first, second;
  XImage* image = imageIn(first);
  ASSERT_NE(image, nullptr);
  GC gc = XCreateGC(display, window, 0, nullptr);
  XShmPutImage(display, window + 1000, gc, image, 0, 0, 0, 0, kSide, kSide, False);
  XImage* next = imageIn(second);
  EXPECT_NE(next, nullptr) << "the put's error was taken for the attach's";
  XSync(display, False);
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_EQ(errors()[0].request_code, server.opcode);
  EXPECT_EQ(errors()[0].minor_code, XCB_SHM_PUT_IMAGE);
  XFreeGC(display, gc);
  forget(image);
  if (next != nullptr) forget(next);
}

INSTANTIATE_TEST_SUITE_P(Ways, X11SharedSegmentTest,
                         ::testing::Values(Way{"descriptor", true}, Way{"number", false}),
                         [](const auto& p) { return std::string(p.param.name); });

// By number: removed as soon as it is made, attached by the server, and gone
// once both have let go of it.
class X11NumberedSegmentTest : public X11SharedSegmentTest {};

TEST_P(X11NumberedSegmentTest, IsRemovedAtOnceAndGoesWithTheLastAttachment) {
  X11SharedSegment segment;
  XImage* image = imageIn(segment);
  ASSERT_NE(image, nullptr);
  const int id = segment.info()->shmid;
  shmid_ds held{};
  ASSERT_EQ(shmctl(id, IPC_STAT, &held), 0);
  EXPECT_EQ(held.shm_nattch, 2u);
  EXPECT_NE(held.shm_perm.mode & SHM_DEST, 0u) << "not marked removed";
  segment.release();
  XSync(display, False);
  EXPECT_NE(shmctl(id, IPC_STAT, &held), 0) << "the segment outlived both attachments";
  forget(image);
}

INSTANTIATE_TEST_SUITE_P(Ways, X11NumberedSegmentTest, ::testing::Values(Way{"number", false}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace forms
