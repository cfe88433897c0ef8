// The real window under a private X server: what it shows, its caption and
// icon, and the input it reports.
#include <SDL.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "forms/backends/sdl_backend.hpp"
#include "tests/app/x_session.hpp"

namespace forms {
namespace {

using mftest::runCommand;

// A picture in which every pixel differs from its neighbours.
Canvas pattern(int w, int h) {
  Canvas c(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      c.set(x, y, 0xFF000000u | static_cast<std::uint32_t>((x * 7) & 0xFF) << 16 |
                      static_cast<std::uint32_t>((y * 5) & 0xFF) << 8 | static_cast<std::uint32_t>((x + y) & 0xFF));
  return c;
}

// A 32x32 icon file as the description carries it: black on a transparent
// mask except a white square in the middle and a magenta column on the left.
std::vector<std::uint8_t> iconFile() {
  std::vector<std::uint8_t> f(766, 0);
  auto put16 = [&](std::size_t at, unsigned v) { f[at] = v & 0xFF, f[at + 1] = (v >> 8) & 0xFF; };
  auto put32 = [&](std::size_t at, unsigned v) { put16(at, v & 0xFFFF), put16(at + 2, v >> 16); };
  put16(2, 1), put16(4, 1);
  f[6] = 32, f[7] = 32, f[8] = 16;
  put32(14, 744), put32(18, 22);
  put32(22, 40), put32(26, 32), put32(30, 64), put16(34, 1), put16(36, 4), put32(42, 640);
  const std::uint8_t palette[16][3] = {{0, 0, 0},     {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
                                       {0, 0, 128},   {128, 0, 128}, {0, 128, 128}, {128, 128, 128},
                                       {192, 192, 192}, {255, 0, 0}, {0, 255, 0},   {255, 255, 0},
                                       {0, 0, 255},   {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
  for (int i = 0; i < 16; ++i) {
    f[62 + 4 * i] = palette[i][2], f[63 + 4 * i] = palette[i][1], f[64 + 4 * i] = palette[i][0];
  }
  for (int y = 0; y < 32; ++y) {     // picture row y, stored bottom row first
    const std::size_t colour = 126 + static_cast<std::size_t>(31 - y) * 16;
    const std::size_t mask = 638 + static_cast<std::size_t>(31 - y) * 4;
    for (int x = 0; x < 32; ++x) {
      int index = 0;
      if (x < 2) index = 13;
      if (x >= 12 && x < 20 && y >= 12 && y < 20) index = 15;
      f[colour + x / 2] |= static_cast<std::uint8_t>(x % 2 ? index : index << 4);
      if (index == 0) f[mask + x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    }
  }
  return f;
}

WindowSettings windowOf(const std::string& caption, int w, int h, const Picture* icon = nullptr) {
  WindowSettings settings;
  settings.caption = caption;
  settings.width = w;
  settings.height = h;
  settings.icon = icon;
  return settings;
}

// How a child process ended, and what it wrote to stderr.
struct ChildEnd {
  int status = -1;  // its exit status; -1 when it did not exit by itself in time
  std::string err;
};

// Runs `body` in a child process whose stderr is read here; `meanwhile` runs
// here once it has started. The child exits with what `body` returns.
ChildEnd inChild(const std::function<int()>& body, const std::function<void()>& meanwhile = [] {}) {
  ChildEnd end;
  int err[2];
  if (pipe(err) != 0) return end;
  const pid_t child = fork();
  if (child < 0) return end;
  if (child == 0) {
    dup2(err[1], 2);
    close(err[0]);
    close(err[1]);
    _exit(body());
  }
  close(err[1]);
  meanwhile();
  int status = 0;
  if (!mftest::pollUntil([&] { return waitpid(child, &status, WNOHANG) == child; }, 30)) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
  } else if (WIFEXITED(status)) {
    end.status = WEXITSTATUS(status);
  }
  // Until every process that has the pipe's end is gone.
  char buffer[4096];
  pollfd p{err[0], POLLIN, 0};
  while (::poll(&p, 1, 30000) > 0) {
    const ssize_t n = read(err[0], buffer, sizeof buffer);
    if (n <= 0) break;
    end.err.append(buffer, static_cast<std::size_t>(n));
  }
  close(err[0]);
  return end;
}

class SdlBackendTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { x = std::make_unique<mftest::Xvfb>(); }
  static void TearDownTestSuite() { x.reset(); }

  // Opens the window and waits until it shows the pattern presented; the
  // window is found by `search` (xdotool matches names as regular expressions).
  void openWindow(const std::string& caption, int w, int h, const Picture* icon = nullptr,
                  const std::string& search = "") {
    backend.open(windowOf(caption, w, h, icon));
    ASSERT_TRUE(backend.target().fresh);
    frame = pattern(w, h);
    ASSERT_NO_FATAL_FAILURE(present(frame.bounds()));
    ASSERT_FALSE(backend.target().fresh);
    id = mftest::findWindow(search.empty() ? caption : search, 30);
    ASSERT_FALSE(id.empty()) << "no window named " << caption;
    // The window is mapped and shows what was presented.
    ASSERT_TRUE(mftest::pollUntil([&] { drain(); return showsFrame(); }, 30));
  }

  // Changed parts presented one after another show, and after a resize the
  // new pixels are filled from the new target, which stays what was composed
  // into it however often it is asked for before presenting.
  void showsChangedPartsAndTheWholeAfterAResize(const std::string& caption) {
    ASSERT_NO_FATAL_FAILURE(openWindow(caption, 240, 160));
    const Rect parts[] = {{10, 20, 30, 40}, {200, 150, 40, 10}, {0, 0, 240, 2}};
    for (std::size_t i = 0; i < std::size(parts); ++i) {
      frame.fill(parts[i], 0xFF20E040u + static_cast<std::uint32_t>(i) * 0x300000u);
      present(parts[i]);
    }
    EXPECT_TRUE(mftest::pollUntil([&] { drain(); return showsFrame(); }, 30));
    // What is composed after a present shows only once it is presented: the
    // server has taken the presented pixels before the target is written
    // again. (No input is read meanwhile: an exposure would show it all.)
    const Rect all = frame.bounds();
    present(all);
    const Backend::Target next = backend.target();
    fillPixels(next.pixels, all, 0xFF4080C0u);
    EXPECT_TRUE(mftest::pollUntil([&] { return showsFrame(); }, 30));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(showsFrame());
    runCommand("xdotool windowsize " + id + " 300 180");
    ASSERT_TRUE(expect(InputEvent::Type::Resize));
    frame = pattern(300, 180);
    const Backend::Target t = backend.target();
    ASSERT_EQ(t.pixels.bounds(), frame.bounds());
    blitPixels(t.pixels, frame, frame.bounds(), 0, 0);
    EXPECT_TRUE(backend.target().fresh);
    const Rect corner{0, 0, 1, 1};
    backend.present(std::span<const Rect>(&corner, 1));
    EXPECT_TRUE(mftest::pollUntil([&] { drain(); return showsFrame(); }, 30));
  }

  // The window shows `frame`: on a 24-bit screen exactly.
  virtual bool showsFrame() { return mftest::screenshot(id).pixels() == frame.pixels(); }

  void present(Rect changed) { present(std::span<const Rect>(&changed, 1)); }
  // Composes the whole of `frame` into the target, as the runtime does, and
  // presents the parts listed.
  void present(std::span<const Rect> changed) {
    const Backend::Target t = backend.target();
    ASSERT_EQ(t.pixels.bounds(), frame.bounds());
    blitPixels(t.pixels, frame, frame.bounds(), 0, 0);
    backend.present(changed);
  }

  // Events that have arrived, appended to `seen`.
  void drain() {
    while (auto e = backend.poll()) seen.push_back(*e);
  }
  // Polls until an event of `type` (and key) has been seen; returns it.
  std::optional<InputEvent> expect(InputEvent::Type type, Key key = Key::Other) {
    std::optional<InputEvent> found;
    mftest::pollUntil(
        [&] {
          drain();
          for (auto it = seen.begin(); it != seen.end(); ++it) {
            if (it->type == type && (key == Key::Other || it->key == key)) {
              found = *it;
              seen.erase(seen.begin(), it + 1);
              return true;
            }
          }
          return false;
        },
        30);
    return found;
  }

  static std::unique_ptr<mftest::Xvfb> x;
  SdlBackend backend{"test_sdl_backend"};
  Canvas frame;
  std::string id;
  std::vector<InputEvent> seen;
};
std::unique_ptr<mftest::Xvfb> SdlBackendTest::x;

TEST_F(SdlBackendTest, ShowsTheComposedPixelsUnderItsUtf8Caption) {
  ASSERT_NO_FATAL_FAILURE(openWindow("MANDELBROT SET \xD0\x96", 320, 200, nullptr, "MANDELBROT SET .*"));
  const auto name = runCommand("xprop -id " + id + " -notype _NET_WM_NAME").out;
  EXPECT_NE(name.find("\"MANDELBROT SET \xD0\x96\""), std::string::npos) << name;
  const auto geometry = runCommand("xdotool getwindowgeometry " + id).out;
  EXPECT_NE(geometry.find("Geometry: 320x200"), std::string::npos) << geometry;
  // Only the changed parts are handed over, and they are what shows.
  const Rect parts[] = {{40, 30, 50, 20}, {300, 190, 20, 10}, {0, 0, 1, 1}};
  for (const Rect& r : parts) frame.fill(r, 0xFF00FF00u);
  present(parts);
  EXPECT_TRUE(mftest::pollUntil([&] { return mftest::screenshot(id).pixels() == frame.pixels(); }, 30));
}

// The usual screen: the pixels are shared with the server.
TEST_F(SdlBackendTest, ShowsTheComposedPixelsAndTheChangedPartsLater) {
  showsChangedPartsAndTheWholeAfterAResize("shared");
}

TEST_F(SdlBackendTest, OpensCentredOnTheScreen) {
  ASSERT_NO_FATAL_FAILURE(openWindow("centred", 400, 300));
  const auto geometry = runCommand("xdotool getwindowgeometry " + id).out;
  // The screen is 1280 x 1024: centred at (440, 362).
  EXPECT_NE(geometry.find("Position: 440,362"), std::string::npos) << geometry;
}

TEST_F(SdlBackendTest, MouseInClientPixels) {
  ASSERT_NO_FATAL_FAILURE(openWindow("mouse", 200, 150));
  runCommand("xdotool mousemove --window " + id + " 37 81 click 1");
  const auto move = expect(InputEvent::Type::MouseMove);
  const auto down = expect(InputEvent::Type::MouseDown);
  const auto up = expect(InputEvent::Type::MouseUp);
  ASSERT_TRUE(move && down && up);
  EXPECT_EQ(down->x, 37);
  EXPECT_EQ(down->y, 81);
  EXPECT_EQ(up->x, 37);
  EXPECT_EQ(up->y, 81);
  // Other buttons are not clicks.
  runCommand("xdotool click 3 mousemove --window " + id + " 5 6");
  const auto later = expect(InputEvent::Type::MouseMove);
  ASSERT_TRUE(later);
  EXPECT_EQ(later->x, 5);
  for (const auto& e : seen) EXPECT_NE(e.type, InputEvent::Type::MouseDown);
}

TEST_F(SdlBackendTest, KeysTheControlsTake) {
  ASSERT_NO_FATAL_FAILURE(openWindow("keys", 200, 150));
  runCommand("xdotool windowfocus --sync " + id);
  struct Case {
    const char* xkey;
    Key key;
    bool shift;
  };
  const Case cases[] = {{"Tab", Key::Tab, false},      {"shift+Tab", Key::Tab, true},  {"space", Key::Space, false},
                        {"Return", Key::Enter, false}, {"KP_Enter", Key::Enter, false}, {"Left", Key::Left, false},
                        {"Right", Key::Right, false},  {"Up", Key::Up, false},          {"Down", Key::Down, false},
                        {"Escape", Key::Escape, false}};
  for (const auto& c : cases) {
    runCommand(std::string("xdotool key ") + c.xkey);
    const auto down = expect(InputEvent::Type::KeyDown, c.key);
    ASSERT_TRUE(down) << c.xkey;
    EXPECT_EQ(down->shift, c.shift) << c.xkey;
    EXPECT_TRUE(expect(InputEvent::Type::KeyUp, c.key)) << c.xkey;
  }
}

TEST_F(SdlBackendTest, ResizeReportsTheNewSizeAndTheNextPresentFillsIt) {
  ASSERT_NO_FATAL_FAILURE(openWindow("resize", 300, 200));
  runCommand("xdotool windowsize " + id + " 420 260");
  const auto resized = expect(InputEvent::Type::Resize);
  ASSERT_TRUE(resized);
  EXPECT_EQ(resized->x, 420);
  EXPECT_EQ(resized->y, 260);
  // The window's content is made anew at the new size: the target says so,
  // and a present of any part shows it all.
  EXPECT_TRUE(backend.target().fresh);
  frame = pattern(420, 260);
  frame.fill({0, 0, 420, 10}, 0xFF0000FFu);
  present({0, 0, 5, 5});
  EXPECT_FALSE(backend.target().fresh);
  EXPECT_TRUE(mftest::pollUntil([&] { drain(); return mftest::screenshot(id).pixels() == frame.pixels(); }, 30));
}

TEST_F(SdlBackendTest, HiddenAndShownAgainShowsTheSamePicture) {
  ASSERT_NO_FATAL_FAILURE(openWindow("restore", 240, 120));
  runCommand("xdotool windowunmap --sync " + id);
  runCommand("xdotool windowmap --sync " + id);
  EXPECT_TRUE(expect(InputEvent::Type::Expose));
  EXPECT_TRUE(mftest::pollUntil([&] { drain(); return mftest::screenshot(id).pixels() == frame.pixels(); }, 30));
}

TEST_F(SdlBackendTest, WaitBlocksUntilInputArrives) {
  ASSERT_NO_FATAL_FAILURE(openWindow("wait", 100, 100));
  // The pointer is first put somewhere else in the window, so that the move
  // below is a move wherever it was before.
  runCommand("xdotool mousemove --window " + id + " 60 70");
  ASSERT_TRUE(expect(InputEvent::Type::MouseMove));
  drain();
  std::thread later([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    runCommand("xdotool mousemove --window " + id + " 10 20");
  });
  std::optional<InputEvent> e;
  do e = backend.wait();
  while (e && e->type != InputEvent::Type::MouseMove);
  later.join();
  ASSERT_TRUE(e);
  EXPECT_EQ(e->x, 10);
  EXPECT_EQ(e->y, 20);
}

TEST_F(SdlBackendTest, IconIsTheIconPictureWithItsMaskAsAlpha) {
  const auto file = iconFile();
  const Picture icon = Picture::fromIconFile(file, 0);
  ASSERT_NO_FATAL_FAILURE(openWindow("icon", 100, 100, &icon));
  const Canvas shown = mftest::windowIcon(id);
  ASSERT_EQ(shown.width(), 32);
  ASSERT_EQ(shown.height(), 32);
  EXPECT_EQ(shown.at(0, 5), 0xFFFF00FFu);     // magenta column
  EXPECT_EQ(shown.at(15, 15), 0xFFFFFFFFu);   // white square
  EXPECT_EQ(shown.at(10, 5) >> 24, 0u);       // transparent black
}

// Xlib's handlers are the process's: the ones set before the window opened
// are back once it has closed, and the window's own are set meanwhile.
TEST_F(SdlBackendTest, PutsXlibsHandlersBackWhenItCloses) {
  const mftest::XlibHandlers before = mftest::setOwnXlibHandlers();
  {
    SdlBackend other{"test_sdl_backend"};
    other.open(windowOf("handlers", 100, 100));
    EXPECT_NE(mftest::xlibHandlers(), before);
  }
  EXPECT_EQ(mftest::xlibHandlers(), before);
  mftest::setDefaultXlibHandlers();
}

// A display SDL drives without telling how the backend could wait on it
// (its offscreen driver stands in for one, started before the backend is) and
// SDL's event queue shut down under the window: the wait fails, and says so,
// rather than telling the program that there will be no more input.
TEST_F(SdlBackendTest, AWaitThatFailsThrows) {
  const ChildEnd end = inChild([] {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return 3;
    SdlBackend offscreen{"test_sdl_backend"};
    offscreen.open(windowOf("offscreen", 100, 100));
    // Each start of the video subsystem holds the queue once.
    for (int i = 0; i < 10 && SDL_WasInit(SDL_INIT_EVENTS) != 0; ++i) SDL_QuitSubSystem(SDL_INIT_EVENTS);
    if (SDL_WasInit(SDL_INIT_EVENTS) != 0) return 4;
    try {
      offscreen.wait();
      return 0;
    } catch (const std::runtime_error& e) {
      std::fprintf(stderr, "%s\n", e.what());
      return 1;
    }
  });
  EXPECT_EQ(end.status, 1) << end.err;
  EXPECT_NE(end.err.find("cannot wait for input: "), std::string::npos) << end.err;
}

// A 16-bit screen: the window surface keeps its pixels in another layout than
// the runtime composes in, so they are converted on their way to it.
class SdlBackendOn16BitScreen : public SdlBackendTest {
 protected:
  static void SetUpTestSuite() { x = std::make_unique<mftest::Xvfb>(1280, 1024, 16); }

  // Every channel as near the composed one as 5 or 6 bits allow: steps of 8,
  // which the screenshot's tools widen to 12 when they scale back to 8 bits.
  bool showsFrame() override {
    const Canvas shot = mftest::screenshot(id);
    if (shot.bounds() != frame.bounds()) return false;
    for (std::size_t i = 0; i < frame.pixels().size(); ++i) {
      for (int shift : {0, 8, 16}) {
        const int got = static_cast<int>(shot.pixels()[i] >> shift & 0xFFu);
        const int want = static_cast<int>(frame.pixels()[i] >> shift & 0xFFu);
        if (std::abs(got - want) > 12) return false;
      }
    }
    return true;
  }
};

TEST_F(SdlBackendOn16BitScreen, ShowsTheComposedPixelsAndTheChangedPartsLater) {
  showsChangedPartsAndTheWholeAfterAResize("sixteen");
}

// No shared memory (as with a remote server): the pixels go in requests of
// their own.
class SdlBackendWithoutSharedMemory : public SdlBackendTest {
 protected:
  static void SetUpTestSuite() {
    x = std::make_unique<mftest::Xvfb>(1280, 1024, 24, std::vector<std::string>{"-extension", "MIT-SHM"});
  }
};

TEST_F(SdlBackendWithoutSharedMemory, ShowsTheComposedPixelsAndTheChangedPartsLater) {
  showsChangedPartsAndTheWholeAfterAResize("unshared");
}

// The server takes a segment at the size the window opens with but not at
// the larger one it is resized to: the pixels go by SDL's surface from then
// on. The limit is set in an IPC namespace of this process's own, which the
// server started after it shares, and nowhere else.
class SdlBackendWithLittleSharedMemory : public SdlBackendTest {
 protected:
  static void SetUpTestSuite() {
    if (unshare(CLONE_NEWIPC) != 0) {
      why = std::strerror(errno);
      return;
    }
    why.clear();
    std::ifstream("/proc/sys/kernel/shmmax") >> limit;
    // 240 x 160 pixels fit, 300 x 180 do not.
    std::ofstream("/proc/sys/kernel/shmmax") << 200000;
    x = std::make_unique<mftest::Xvfb>();
  }
  // The suites after this one share the namespace.
  static void TearDownTestSuite() {
    x.reset();
    if (why.empty()) std::ofstream("/proc/sys/kernel/shmmax") << limit;
  }
  void SetUp() override {
    if (!why.empty()) GTEST_SKIP() << "no IPC namespace of its own can be had here: " << why;
  }
  static inline std::string why = "not set up";
  static inline std::string limit;  // the namespace's limit before
};

TEST_F(SdlBackendWithLittleSharedMemory, ShowsTheComposedPixelsAndTheChangedPartsLater) {
  showsChangedPartsAndTheWholeAfterAResize("little shared memory");
}

// The error dialog over a window that shows a picture, until it is dismissed;
// the window closes after it.
void showErrorOverAWindow(const std::string& title) {
  SdlBackend shown{"dialog test"};
  shown.open(windowOf("under the dialog", 200, 100));
  const Canvas c = pattern(200, 100);
  const Rect all = c.bounds();
  blitPixels(shown.target().pixels, c, all, 0, 0);
  shown.present(std::span<const Rect>(&all, 1));
  shown.showError(title, "Overflow: a test");
}

// The error report's dialog is up: SIGTERM or SIGINT still ends the program,
// with the status of the error, and the dialog goes with it.
TEST_F(SdlBackendTest, ASignalEndsTheProgramWhileTheErrorDialogIsUp) {
  for (const int signal : {SIGTERM, SIGINT}) {
    const std::string title = "error dialog " + std::to_string(signal);
    SCOPED_TRACE(title);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      showErrorOverAWindow(title);
      _exit(0);  // dismissed: not what this test does
    }
    EXPECT_TRUE(mftest::pollUntil([&] { return mftest::windowNamed(title); }, 30)) << "the dialog did not appear";
    kill(child, signal);
    int status = 0;
    const bool ended = mftest::pollUntil([&] { return waitpid(child, &status, WNOHANG) == child; }, 30);
    if (!ended) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
    }
    ASSERT_TRUE(ended) << "the signal did not end the program";
    ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself";
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_TRUE(mftest::pollUntil([&] { return !mftest::windowNamed(title); }, 30))
        << "the dialog stayed on the screen";
  }
}

// The X server goes away while the error dialog is up: the dialog's own
// process (SDL forks one to show it) ends without a word, and the program
// says once that the display is lost.
class SdlBackendLosingItsServer : public SdlBackendTest {
 protected:
  static void SetUpTestSuite() { x = std::make_unique<mftest::Xvfb>(); }
};

TEST_F(SdlBackendLosingItsServer, UnderTheErrorDialogSaysSoOnce) {
  const std::string title = "the server goes";
  const ChildEnd end = inChild(
      [&] {
        showErrorOverAWindow(title);
        return 0;  // the server not missed at all
      },
      [&] {
        EXPECT_TRUE(mftest::pollUntil([&] { return mftest::windowNamed(title); }, 30)) << "the dialog did not appear";
        x->kill();
      });
  EXPECT_EQ(end.status, 1);
  EXPECT_EQ(end.err.rfind("dialog test: lost the display: ", 0), 0u) << end.err;
  EXPECT_EQ(std::count(end.err.begin(), end.err.end(), '\n'), 1) << end.err;
}

TEST(SdlClock, SecondsSinceLocalMidnightAndAMonotonicClock) {
  SdlBackend backend{"test_sdl_backend"};
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  const double expected = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec;
  const float seconds = backend.secondsSinceMidnight();
  EXPECT_GE(seconds, 0.0f);
  EXPECT_LT(seconds, 86400.0f);
  // The same time of day, unless midnight has just passed between the readings.
  const double apart = std::fabs(seconds - expected);
  EXPECT_TRUE(apart < 5.0 || apart > 86390.0) << seconds << " vs " << expected;
  double last = backend.monotonicSeconds();
  for (int i = 0; i < 1000; ++i) {
    const double now = backend.monotonicSeconds();
    ASSERT_GE(now, last);
    last = now;
  }
}

}  // namespace
}  // namespace forms
