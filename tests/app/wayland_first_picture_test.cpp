// The program's first picture on Wayland, start after start: each start on a
// new weston nested in Xvfb shows the whole client area in its ground colour
// and the window's title bar above it, without any input. A start that loses
// its first present shows a black window, or one without decorations, until
// something is drawn again, which nothing here does: it stays wrong, so each
// start is polled with generous bounds until it is right. Screenshots of the
// starts that are not are kept in the build tree (tests/app/artefacts/).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "testing/file_bytes.hpp"
#include "testing/program.hpp"
#include "testing/x_session.hpp"
#include "tests/app/reference.hpp"
#include "tests/app/wayland_session.hpp"

namespace {

using forms::Canvas;
using forms::Rect;

constexpr double kPatience = 60;  // seconds for the window to show
constexpr int kStarts = 12;
constexpr int kWidth = 1007, kHeight = 735;  // the stored client size
constexpr int kTitleBar = 24;                 // libdecor's title bar, above the client area

std::string artefact(const std::string& name) {
  return testsupport::artefactPath(MF_ARTEFACT_DIR, "wayland-first-picture", name);
}

// The client area in the screen: where the ground's pixels make a box of the
// window's size (the controls lie inside it). Nothing while they do not.
std::optional<Rect> clientArea(const Canvas& screen, std::uint32_t ground) {
  Rect box;
  for (int y = 0; y < screen.height(); ++y)
    for (int x = 0; x < screen.width(); ++x)
      if (screen.at(x, y) == ground) box = box.unite({x, y, 1, 1});
  if (box.w != kWidth || box.h != kHeight) return std::nullopt;
  return box;
}

// Points of the client area where only the ground shows: inside the left and
// top margins, and between the caption and the boxes below it.
const struct {
  int x, y;
} kGroundPoints[] = {{3, 3}, {3, 700}, {1000, 3}, {500, 250}};

bool groundShows(const Canvas& screen, Rect client, std::uint32_t ground) {
  for (const auto& p : kGroundPoints)
    if (screen.at(client.x + p.x, client.y + p.y) != ground) return false;
  return true;
}

// The title bar lies across the client area's width right above it: a row of
// it is one colour (the bar's) but for the caption's buttons, where the desktop
// shows a patterned background.
bool titleBarShows(const Canvas& screen, Rect client) {
  const int y = client.y - 3;
  if (client.y < kTitleBar) return false;
  std::map<std::uint32_t, int> colours;
  for (int x = client.x; x < client.right(); ++x) ++colours[screen.at(x, y)];
  int most = 0;
  for (const auto& [colour, count] : colours) most = std::max(most, count);
  return most * 10 >= client.w * 8;
}

TEST(WaylandFirstPicture, EachStartShowsTheWholeWindowWithItsTitleBar) {
  const mftest::Reference ref;
  const std::uint32_t ground = forms::pixelFromColour(ref.tree.window().backColour);
  mftest::Xvfb x(1280, 1024);
  std::string failed;
  for (int start = 1; start <= kStarts; ++start) {
    std::string name = "start-";
    name += std::to_string(start);
    mftest::Weston weston(x.display(), artefact(name + "-weston.log"));
    mftest::Program program(MF_PROGRAM, artefact(name + ".log"),
                            {{"DISPLAY", std::nullopt},
                             {"WAYLAND_DISPLAY", weston.socket()},
                             {"XDG_RUNTIME_DIR", weston.runtimeDir()}});
    Canvas screen;
    const bool shown = mftest::pollUntil(
        [&] {
          screen = mftest::grabPixels("root");
          const auto client = clientArea(screen, ground);
          return client && groundShows(screen, *client, ground) && titleBarShows(screen, *client);
        },
        kPatience, 0.2);
    if (!shown) {
      failed += ' ';
      failed += std::to_string(start);
      mftest::savePng(screen, artefact(name + ".png"));
    }
    EXPECT_TRUE(program.running()) << name << ": the program ended (see " << artefact(name + ".log") << ")";
  }
  EXPECT_EQ(failed, "") << "these of " << kStarts << " starts did not show the window whole";
}

}  // namespace
