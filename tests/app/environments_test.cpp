// The whole program started wherever a user may start it: with no display,
// with a display where no server runs, on small and 8-bit X screens, on a
// Wayland compositor, and with the X server or the window taken away while it
// runs. Each row checks the exit status, everything the program wrote, and
// where a window is expected, that it shows. Every wait polls with generous
// bounds; screenshots are kept in the build tree (tests/app/artefacts/).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "forms/focus.hpp"
#include "testing/file_bytes.hpp"
#include "testing/program.hpp"
#include "testing/x_session.hpp"
#include "tests/app/reference.hpp"
#include "tests/app/wayland_session.hpp"

namespace {

namespace fs = std::filesystem;
using forms::Canvas;
using forms::Rect;

constexpr double kPatience = 60;  // seconds for anything to appear or end
constexpr int kWidth = 1007, kHeight = 735;  // the stored client size

std::string artefact(const std::string& name) {
  return testsupport::artefactPath(MF_ARTEFACT_DIR, "environments", name);
}

using testsupport::fileText;

// Points of the window's client area where only the ground shows: inside the
// left and top margins, and between the caption and the boxes below it.
const struct {
  int x, y;
} kGroundPoints[] = {{3, 3}, {3, 700}, {1000, 3}, {500, 250}};

// `pixel` is `colour` as far as the screen's channels allow: an 8-bit TrueColor
// visual keeps three bits of red and green and two of blue.
bool near(std::uint32_t pixel, std::uint32_t colour) {
  for (int shift : {16, 8, 0}) {
    const int a = static_cast<int>((pixel >> shift) & 0xFF), b = static_cast<int>((colour >> shift) & 0xFF);
    if (std::abs(a - b) > 48) return false;
  }
  return true;
}

// One run of the program in one environment, with the servers it needs.
struct Session {
  mftest::Reference ref;
  std::unique_ptr<mftest::Xvfb> x;
  std::unique_ptr<mftest::Weston> weston;
  std::unique_ptr<mftest::Program> program;
  std::string log;
  std::string id;  // the window's X id, when it is on X

  const std::uint32_t ground = forms::pixelFromColour(ref.tree.window().backColour);
  // The ground exactly as the screen is to show it, where a row knows that.
  std::optional<std::uint32_t> exactGround;

  void start(const std::string& name, const mftest::EnvironmentChanges& changes) {
    log = artefact(name + ".log");
    program = std::make_unique<mftest::Program>(MF_PROGRAM, log, changes);
  }
  // Started by the shell with `redirections` ("2>&-") on its standard
  // streams, as some launchers start programs.
  void startRedirected(const std::string& name, const std::string& redirections,
                       const mftest::EnvironmentChanges& changes) {
    log = artefact(name + ".log");
    const std::vector<std::string> command{"sh", "-c", "exec \"$0\" " + redirections, MF_PROGRAM};
    program = std::make_unique<mftest::Program>(command, log, changes);
  }
  // Starts the program on a new X server of that size and depth.
  void startOnX(const std::string& name, int width, int height, int depth = 24,
                const std::vector<std::string>& options = {}) {
    x = std::make_unique<mftest::Xvfb>(width, height, depth, options);
    start(name, {{"DISPLAY", x->display()}, {"WAYLAND_DISPLAY", std::nullopt}});
  }
  bool findWindow() {
    id = mftest::findWindow("MANDELBROT SET", kPatience);
    return !id.empty();
  }
  // Polls until the ground shows at every ground point of the client area
  // that lies on the pixels `grab` reads (two at least), the client area's
  // top-left corner being at (x0, y0) of them; keeps the last picture as
  // <name>.png.
  bool groundShows(const std::function<Canvas()>& grab, int x0, int y0, const std::string& name) {
    Canvas shot;
    const bool shown = mftest::pollUntil(
        [&] {
          shot = grab();
          int seen = 0;
          for (const auto& p : kGroundPoints) {
            const int sx = x0 + p.x, sy = y0 + p.y;
            if (sx >= shot.width() || sy >= shot.height()) continue;  // off a small screen
            if (exactGround ? shot.at(sx, sy) != *exactGround : !near(shot.at(sx, sy), ground)) return false;
            ++seen;
          }
          return seen >= 2;
        },
        kPatience, 0.2);
    mftest::savePng(shot, artefact(name + ".png"));
    return shown;
  }
  // Polls until the screen shows the whole client area somewhere: the
  // bounding box of the ground's pixels is the window's size. Returns its
  // top-left corner.
  std::optional<std::pair<int, int>> findGroundOnScreen() {
    std::optional<std::pair<int, int>> found;
    mftest::pollUntil(
        [&] {
          const Canvas screen = mftest::grabPixels("root");
          Rect box;
          for (int y = 0; y < screen.height(); ++y)
            for (int x0 = 0; x0 < screen.width(); ++x0)
              if (screen.at(x0, y) == ground) box = box.unite({x0, y, 1, 1});
          if (box.w != kWidth || box.h != kHeight) return false;
          found = {box.x, box.y};
          return true;
        },
        kPatience, 0.2);
    return found;
  }
  // The pixels of the client area's `part` as the X screen shows them, the
  // client area's top-left corner being at `at`.
  std::vector<std::uint32_t> onScreen(std::pair<int, int> at, Rect part) {
    const Canvas screen = mftest::grabPixels("root");
    std::vector<std::uint32_t> pixels;
    for (int row = 0; row < part.h; ++row)
      for (int col = 0; col < part.w; ++col)
        pixels.push_back(screen.at(at.first + part.x + col, at.second + part.y + row));
    return pixels;
  }
  // Presses Tab as often as the tab order takes the focus from `from` to `to`,
  // and polls until `to` is drawn otherwise than before, as the focus shows.
  bool tabFrom(std::pair<int, int> at, const char* from, const char* to) {
    const std::vector<forms::Control*> stops = forms::tabOrder(ref.tree);
    const auto stop = [&](const char* name) { return std::find(stops.begin(), stops.end(), ref.tree.find(name)); };
    const auto n = static_cast<std::ptrdiff_t>(stops.size());
    const std::ptrdiff_t tabs = ((stop(to) - stop(from)) % n + n) % n;
    const auto unfocused = onScreen(at, ref.rect(to));
    for (std::ptrdiff_t i = 0; i < tabs; ++i) mftest::runCommand("xdotool key Tab");
    return mftest::pollUntil([&] { return onScreen(at, ref.rect(to)) != unfocused; }, kPatience);
  }
  std::string position() {
    const auto geometry = mftest::runCommand("xdotool getwindowgeometry " + id).out;
    const auto at = geometry.find("Position: ");
    return at == std::string::npos ? geometry : geometry.substr(at + 10, geometry.find(' ', at + 10) - at - 10);
  }
};

// A display number with no server behind it.
std::string freeDisplay() {
  for (int n = 4711;; ++n) {
    const std::string number = std::to_string(n);
    if (!fs::exists("/tmp/.X11-unix/X" + number) && !fs::exists("/tmp/.X" + number + "-lock")) return ":" + number;
  }
}

// `colour` as a TrueColor screen with channels of these widths (red, green,
// blue) shows it, read back as grabPixels reads it: each channel at the level
// nearest to it.
std::uint32_t onChannels(std::uint32_t colour, const std::array<int, 3>& bits) {
  std::uint32_t out = 0xFF000000u;
  const int shifts[] = {16, 8, 0};
  for (int i = 0; i < 3; ++i) {
    const int top = (1 << bits[i]) - 1;
    const double value = (colour >> shifts[i]) & 0xFF;
    int best = 0;
    for (int level = 1; level <= top; ++level)
      if (std::abs(level * 255.0 / top - value) < std::abs(best * 255.0 / top - value)) best = level;
    out |= static_cast<std::uint32_t>(best * 255 / top) << shifts[i];
  }
  return out;
}

// An X authority file holding one cookie of its own, which only a client
// given this file can show the server.
std::string cookieFile(const std::string& name) {
  const std::string path = artefact(name);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  const auto field = [&](const std::string& bytes) {
    out.put(static_cast<char>(bytes.size() >> 8)).put(static_cast<char>(bytes.size() & 0xFF)) << bytes;
  };
  out.put('\xFF').put('\xFF');  // any address
  field("");
  field("");  // any display number
  field("MIT-MAGIC-COOKIE-1");
  std::string cookie(16, '\0');
  std::ifstream("/dev/urandom", std::ios::binary).read(cookie.data(), 16);
  field(cookie);
  return path;
}

// The window shown on an X server, then the server killed, with the streams
// that `redirections` name closed: the line the program writes then goes to
// /dev/null, and what counts is that it ends with status 1.
std::string lostWithStreamsClosed(Session& s, const std::string& name, const std::string& redirections) {
  s.x = std::make_unique<mftest::Xvfb>(1280, 1024);
  s.startRedirected(name, redirections, {{"DISPLAY", s.x->display()}, {"WAYLAND_DISPLAY", std::nullopt}});
  EXPECT_TRUE(s.findWindow()) << "no window";
  if (s.id.empty()) return "";
  EXPECT_TRUE(s.groundShows([&] { return mftest::grabPixels(s.id); }, 0, 0, name));
  s.x->kill();
  return "";
}

struct Environment {
  const char* name;
  // Sets up the environment, starts the program, checks what shows and does
  // what the row does to it; returns everything the program is to write.
  std::function<std::string(Session&)> run;
  int status;
};

const char kNoDisplay[] = "mandelflight: cannot open a display: tried X11 (DISPLAY is not set) and ";

// The window on a screen too small for it: its top-left corner on the screen,
// the ground drawn there; closed as a window manager closes it.
std::string onSmallScreen(Session& s, int width, int height) {
  const std::string wide = std::to_string(width);
  const std::string name = "small-" + wide;
  s.startOnX(name, width, height);
  EXPECT_TRUE(s.findWindow()) << "no window";
  if (s.id.empty()) return "";
  EXPECT_TRUE(mftest::pollUntil([&] { return s.position() == "0,0"; }, kPatience)) << s.position();
  // Part of the window lies off the screen, where the server keeps no pixels
  // of it: the screen is read.
  EXPECT_TRUE(s.groundShows([] { return mftest::grabPixels("root"); }, 0, 0, name));
  EXPECT_TRUE(mftest::closeWindow(s.id));
  return "";
}

// The window on a 1280 x 1024 X screen of that depth, its ground drawn; false
// when there is no window.
bool shownOnX(Session& s, const std::string& name, int depth, const std::vector<std::string>& options = {}) {
  s.startOnX(name, 1280, 1024, depth, options);
  EXPECT_TRUE(s.findWindow()) << "no window";
  if (s.id.empty()) return false;
  EXPECT_TRUE(s.groundShows([&] { return mftest::grabPixels(s.id); }, 0, 0, name));
  return true;
}

// The window shown on such an X screen and closed from outside, which ends the
// program with nothing written.
std::string shownAndClosedOnX(Session& s, const std::string& name, int depth,
                              const std::vector<std::string>& options = {}) {
  if (shownOnX(s, name, depth, options)) {
    EXPECT_TRUE(mftest::closeWindow(s.id));
  }
  return std::string();
}

// The window shown on such an X screen, whose TrueColor channels have these
// widths, its ground and a button's light grey face each at the nearest
// levels the screen has; then closed from outside.
std::string shownExactlyAndClosedOnX(Session& s, const std::string& name, int depth, const std::array<int, 3>& bits) {
  s.exactGround = onChannels(s.ground, bits);
  if (shownOnX(s, name, depth)) {
    const Rect exit = s.ref.rect("cmdEnd");
    const std::uint32_t face = forms::pixelFromColour(s.ref.tree.find("cmdEnd")->backColour);
    EXPECT_EQ(mftest::grabPixels(s.id).at(exit.x + 5, exit.y + 5), onChannels(face, bits)) << "the Exit button's face";
    EXPECT_TRUE(mftest::closeWindow(s.id));
  }
  return std::string();
}

// The window on weston nested in a private X server, its ground drawn: where
// its client area's top-left corner is on the X screen, or nothing.
std::optional<std::pair<int, int>> shownOnWayland(Session& s, const std::string& name) {
  s.x = std::make_unique<mftest::Xvfb>(1280, 1024);
  s.weston = std::make_unique<mftest::Weston>(s.x->display(), artefact(name + "-weston.log"));
  // On Wayland, SDL's renderer, the GL driver and the decorations' fonts leave
  // memory behind in modules unloaded before the leak check, which it cannot
  // name to pass over; a bare SDL window leaves the same. The X rows check.
  s.start(name, {{"DISPLAY", std::nullopt},
                 {"WAYLAND_DISPLAY", s.weston->socket()},
                 {"XDG_RUNTIME_DIR", s.weston->runtimeDir()},
                 {"LSAN_OPTIONS", "detect_leaks=0"}});
  // Weston chooses where the window goes: it is found by its ground.
  const auto at = s.findGroundOnScreen();
  EXPECT_TRUE(at.has_value()) << "the window's ground is nowhere on the screen";
  if (!at) return std::nullopt;
  EXPECT_TRUE(s.groundShows([] { return mftest::grabPixels("root"); }, at->first, at->second, name));
  return at;
}

const Environment kEnvironments[] = {
    {"no display and no runtime folder",
     [](Session& s) {
       s.start("none", {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"XDG_RUNTIME_DIR", std::nullopt}});
       return std::string(kNoDisplay) + "Wayland (XDG_RUNTIME_DIR is not set)\n";
     },
     1},
    {"no display, an empty runtime folder",
     [](Session& s) {
       const std::string dir = artefact("empty-runtime");
       fs::create_directories(dir);
       fs::permissions(dir, fs::perms::owner_all);
       s.start("none-runtime", {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"XDG_RUNTIME_DIR", dir}});
       return std::string(kNoDisplay) + "Wayland (no compositor answers at wayland-0)\n";
     },
     1},
    {"a display where no server runs",
     [](Session& s) {
       const std::string display = freeDisplay();
       s.start("missing", {{"DISPLAY", display}, {"WAYLAND_DISPLAY", std::nullopt}, {"XDG_RUNTIME_DIR", std::nullopt}});
       return "mandelflight: cannot open a display: tried X11 (no X server answers at " + display +
              ") and Wayland (XDG_RUNTIME_DIR is not set)\n";
     },
     1},
    // SDL takes the names in any case.
    {"an off-screen driver named in capitals",
     [](Session& s) {
       s.start("offscreen-named", {{"SDL_VIDEODRIVER", "OFFSCREEN"}});
       return std::string("mandelflight: cannot open a display: tried offscreen (shows no window)\n");
     },
     1},
    {"X11 and Wayland named in capitals, neither to be had",
     [](Session& s) {
       s.start("drivers-named", {{"SDL_VIDEODRIVER", "X11,Wayland"},
                                 {"DISPLAY", std::nullopt},
                                 {"WAYLAND_DISPLAY", std::nullopt},
                                 {"XDG_RUNTIME_DIR", std::nullopt}});
       return std::string(kNoDisplay) + "Wayland (XDG_RUNTIME_DIR is not set)\n";
     },
     1},
    {"an X server that refuses the program: it has not the server's cookie",
     [](Session& s) {
       s.x = std::make_unique<mftest::Xvfb>(1280, 1024, 24, std::vector<std::string>{"-auth", cookieFile("cookie")});
       const std::string none = artefact("no-cookie");
       std::ofstream(none, std::ios::trunc).close();
       s.start("refused", {{"DISPLAY", s.x->display()},
                           {"XAUTHORITY", none},
                           {"WAYLAND_DISPLAY", std::nullopt},
                           {"XDG_RUNTIME_DIR", std::nullopt}});
       return "mandelflight: cannot open a display: tried X11 (the X server at " + s.x->display() +
              " refused the connection: Authorization required, but no authorization protocol specified) and "
              "Wayland (XDG_RUNTIME_DIR is not set)\n";
     },
     1},
    {"a display naming a screen the X server does not have",
     [](Session& s) {
       s.x = std::make_unique<mftest::Xvfb>(1280, 1024);
       const std::string display = s.x->display() + ".5";
       s.start("no-screen",
               {{"DISPLAY", display}, {"WAYLAND_DISPLAY", std::nullopt}, {"XDG_RUNTIME_DIR", std::nullopt}});
       return "mandelflight: cannot open a display: tried X11 (the X server at " + display +
              " has no screen 5) and Wayland (XDG_RUNTIME_DIR is not set)\n";
     },
     1},
    {"an 800 x 600 screen", [](Session& s) { return onSmallScreen(s, 800, 600); }, 0},
    {"a 640 x 480 screen", [](Session& s) { return onSmallScreen(s, 640, 480); }, 0},
    // The window goes on the screen's 3-3-2 TrueColor visual.
    {"an 8-bit PseudoColor screen", [](Session& s) { return shownExactlyAndClosedOnX(s, "8-bit", 8, {3, 3, 2}); }, 0},
    {"a 30-bit screen", [](Session& s) { return shownExactlyAndClosedOnX(s, "30-bit", 30, {10, 10, 10}); }, 0},
    // The pixels go to the server in requests of their own, as to a remote one.
    {"an X server that shares no memory with its clients",
     [](Session& s) { return shownAndClosedOnX(s, "no-shm", 24, {"-extension", "MIT-SHM"}); }, 0},
    {"the X server killed while a path plays",
     [](Session& s) {
       if (!shownOnX(s, "killed", 24)) return std::string();
       const Canvas before = mftest::grabPixels(s.id);
       mftest::runCommand("xdotool mousemove --window " + s.id + " " +
                          std::to_string(s.ref.rect("cmdStart").x + 5) + " " +
                          std::to_string(s.ref.rect("cmdStart").y + 5) + " click 1");
       EXPECT_TRUE(mftest::pollUntil([&] { return mftest::grabPixels(s.id).pixels() != before.pixels(); }, kPatience))
           << "the path did not start";
       const std::string display = s.x->display();
       s.x->kill();
       return "mandelflight: lost the display: the connection to the X server at " + display + " broke\n";
     },
     1},
    // Whatever descriptor 0, 1 or 2 is free, the display's connection must
    // not take it.
    {"stderr closed, the X server killed",
     [](Session& s) { return lostWithStreamsClosed(s, "closed-stderr", "2>&-"); }, 1},
    {"all standard streams closed, the X server killed",
     [](Session& s) { return lostWithStreamsClosed(s, "closed-streams", "<&- >&- 2>&-"); }, 1},
    {"the window destroyed by another client",
     [](Session& s) {
       if (!shownOnX(s, "destroyed", 24)) return std::string();
       EXPECT_TRUE(mftest::destroyWindow(s.id));
       return std::string("mandelflight: lost the display: X error BadWindow (invalid Window parameter)\n");
     },
     1},
    {"a Wayland compositor and no X display",
     [](Session& s) {
       const auto at = shownOnWayland(s, "wayland");
       if (!at) return std::string();
       // Input goes through weston, by keyboard: weston's pointer does not
       // always follow one moved from outside. Space on the focused Start
       // plays path 1: the view changes.
       const Rect view = s.ref.rect("Picture1");
       const auto before = s.onScreen(*at, view);
       mftest::runCommand("xdotool key space");
       EXPECT_TRUE(mftest::pollUntil([&] { return s.onScreen(*at, view) != before; }, kPatience)) << "no frames played";
       // Exit ends the program.
       EXPECT_TRUE(s.tabFrom(*at, "cmdStart", "cmdEnd")) << "the focus did not reach Exit";
       mftest::runCommand("xdotool key space");
       return std::string();
     },
     0},
    {"the Wayland compositor killed",
     [](Session& s) {
       if (!shownOnWayland(s, "wayland-killed")) return std::string();
       s.weston->kill();
       return std::string("mandelflight: lost the display: the connection to the Wayland compositor broke\n");
     },
     1},
};

TEST(Environments, EachEndsWithItsStatusAndItsOwnLine) {
  for (const Environment& e : kEnvironments) {
    SCOPED_TRACE(e.name);
    // Each row in a function of its own: a fatal failure ends that row only.
    [&] {
      Session s;
      const std::string expected = e.run(s);
      ASSERT_TRUE(s.program) << "the program was not started";
      const auto status = s.program->waitForExit(kPatience);
      ASSERT_TRUE(status.has_value()) << "the program did not end";
      EXPECT_EQ(*status, e.status);
      EXPECT_EQ(fileText(s.log), expected);
    }();
  }
}

}  // namespace
