// The real program under a private X server, seen from outside: its window,
// what the view and the map show, and what clicks and keys do to it. Every
// expectation is polled for with generous bounds; screenshots of each stage are
// kept in the build tree (tests/app/artefacts/).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "forms/description/icon_image.hpp"
#include "testing/file_bytes.hpp"
#include "testing/program.hpp"
#include "testing/x_session.hpp"
#include "tests/app/reference.hpp"

namespace {

using forms::Canvas;
using forms::Rect;
using mftest::Reference;

constexpr std::uint32_t kRed = 0xFFFF0000u;
constexpr double kPatience = 60;  // seconds for anything to appear

std::string artefact(const std::string& name) {
  return testsupport::artefactPath(MF_ARTEFACT_DIR, "app", name);
}

// Pixels of the view that differ from `frame`, leaving out the two labels that
// stand over it.
int viewDifferences(const Reference& ref, const Canvas& shot, const Canvas& frame) {
  const Rect view = ref.rect("Picture1");
  const Rect label2 = ref.rect("Label2"), label5 = ref.rect("Label5");
  int differ = 0;
  for (int y = 0; y < view.h; ++y)
    for (int x = 0; x < view.w; ++x) {
      const int wx = view.x + x, wy = view.y + y;
      if (label2.contains(wx, wy) || label5.contains(wx, wy)) continue;
      differ += shot.at(wx, wy) != frame.at(x, y);
    }
  return differ;
}

struct Dot {
  int pixels = 0;
  double x = 0, y = 0;  // centre, in map pixels
};
Dot redOnTheMap(const Reference& ref, const Canvas& shot) {
  const Rect map = ref.rect("Picture3");
  Dot d;
  for (int y = 0; y < map.h; ++y)
    for (int x = 0; x < map.w; ++x)
      if (shot.at(map.x + x, map.y + y) == kRed) ++d.pixels, d.x += x, d.y += y;
  if (d.pixels > 0) d.x /= d.pixels, d.y /= d.pixels;
  return d;
}

class AppTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    server = std::make_unique<mftest::Xvfb>();
    ref = std::make_unique<Reference>();
  }
  static void TearDownTestSuite() {
    ref.reset();
    server.reset();
  }

  // After a failure, what the window showed last is kept as <test>-failed.png.
  void TearDown() override {
    if (HasFailure() && !id.empty()) shot(std::string(testName()) + "-failed");
  }
  static const char* testName() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }

  void start(const std::string& name) {
    program = std::make_unique<mftest::Program>(MF_PROGRAM, artefact(name + ".log"));
    id = mftest::findWindow("MANDELBROT SET", kPatience);
    ASSERT_FALSE(id.empty()) << "the window did not appear";
    // The window is up once the view shows frame 1.
    ASSERT_TRUE(mftest::pollUntil([&] { return viewDifferences(*ref, shot(), frameOne) == 0; }, kPatience))
        << "the view never showed frame 1";
  }
  Canvas shot(const std::string& name = "") {
    Canvas c = mftest::screenshot(id, name.empty() ? "" : artefact(name + ".png"));
    return c.width() >= 1007 && c.height() >= 735 ? c : Canvas(1007, 735, 0);
  }
  void click(const char* control) {
    const Rect r = ref->rect(control);
    mftest::runCommand("xdotool mousemove --window " + id + " " + std::to_string(r.x + r.w / 2) + " " +
                       std::to_string(r.y + r.h / 2) + " click 1");
  }
  // Polls until the map shows a red dot for which `where` holds.
  bool dotAppears(const std::function<bool(const Dot&)>& where, const std::string& name) {
    return mftest::pollUntil(
        [&] {
          const Canvas c = shot();
          const Dot d = redOnTheMap(*ref, c);
          if (d.pixels < 9 || !where(d)) return false;
          shot(name);
          return true;
        },
        kPatience, 0.1);
  }

  static std::unique_ptr<mftest::Xvfb> server;
  static std::unique_ptr<Reference> ref;
  Canvas frameOne = ref->frameOneOfTheLongSheet();
  std::unique_ptr<mftest::Program> program;
  std::string id;
};
std::unique_ptr<mftest::Xvfb> AppTest::server;
std::unique_ptr<Reference> AppTest::ref;

TEST_F(AppTest, OpensWithItsCaptionFrameOneAndAMapWithoutMarker) {
  ASSERT_NO_FATAL_FAILURE(start("startup"));
  EXPECT_EQ(mftest::runCommand("xdotool getwindowname " + id).out, "MANDELBROT SET\n");
  const Canvas c = shot("startup");
  EXPECT_EQ(c.width(), 1007);
  EXPECT_EQ(c.height(), 735);
  EXPECT_EQ(viewDifferences(*ref, c, frameOne), 0);
  EXPECT_EQ(redOnTheMap(*ref, c).pixels, 0);
  // The map box shows its picture (one column wider than the box) from its
  // top-left corner.
  const Rect map = ref->rect("Picture3");
  const auto& picture = ref->picture("Picture3");
  int differ = 0;
  for (int y = 0; y < std::min(map.h, picture.height()); ++y)
    for (int x = 0; x < std::min(map.w, picture.width()); ++x) differ += c.at(map.x + x, map.y + y) != picture.pixel(x, y);
  EXPECT_EQ(differ, 0);
  // The icon the window manager shows is the stored icon with its mask.
  const Canvas icon = mftest::windowIcon(id);
  EXPECT_EQ(icon.pixels(), forms::iconImage(ref->tree.window().icon).pixels());
  EXPECT_TRUE(program->running());
}

TEST_F(AppTest, PathThreeRunsTheDotDownTheShortRouteAndExitEndsTheProgram) {
  ASSERT_NO_FATAL_FAILURE(start("path3"));
  click("Option3");
  click("cmdStart");
  // The short route lies around x = 282 below the set (y from 228 to 278); the
  // long one along and above the axis, y = 150 and less.
  EXPECT_TRUE(dotAppears([](const Dot& d) { return d.x > 265 && d.x < 290 && d.y > 222 && d.y < 285; },
                         "path3-running"));
  EXPECT_TRUE(mftest::pollUntil([&] { return viewDifferences(*ref, shot(), frameOne) > 1000; }, kPatience))
      << "the view did not change";
  const auto clicked = std::chrono::steady_clock::now();
  click("cmdEnd");
  const auto status = program->waitForExit(kPatience);
  // How long it took is recorded, not judged: it depends on the machine's load.
  RecordProperty("exit_milliseconds", static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                           std::chrono::steady_clock::now() - clicked)
                                                           .count()));
  ASSERT_TRUE(status.has_value()) << "the program did not end";
  EXPECT_EQ(*status, 0);
}

TEST_F(AppTest, SpaceOnTheFocusedStartPlaysPathOne) {
  ASSERT_NO_FATAL_FAILURE(start("keyboard"));
  mftest::runCommand("xdotool windowfocus --sync " + id + " key space");
  EXPECT_TRUE(dotAppears([](const Dot& d) { return d.y < 152; }, "keyboard-running"));
}

TEST_F(AppTest, ResizedAndShownAgainItRedrawsEverything) {
  ASSERT_NO_FATAL_FAILURE(start("resize"));
  const Canvas before = shot();
  mftest::runCommand("xdotool windowsize " + id + " 1100 800");
  // Larger: the stored layout where it was, the outer border now whole, the
  // window's ground beyond it.
  const std::uint32_t ground = forms::pixelFromColour(ref->tree.window().backColour);
  const auto& border = static_cast<const forms::Shape&>(*ref->tree.find("Shape1"));
  const Rect outer = border.windowRect();
  const Rect inner{outer.x + border.lineWidth, outer.y + border.lineWidth, outer.w - 2 * border.lineWidth,
                   outer.h - 2 * border.lineWidth};
  const auto onBorder = [&](int x, int y) { return outer.contains(x, y) && !inner.contains(x, y); };
  Canvas larger;
  EXPECT_TRUE(mftest::pollUntil(
      [&] {
        larger = mftest::screenshot(id);
        if (larger.width() != 1100 || larger.height() != 800) return false;
        for (int y = 0; y < 735; ++y)
          for (int x = 0; x < 1007; ++x)
            if (larger.at(x, y) != before.at(x, y) && !onBorder(x, y)) return false;
        return larger.at(outer.right() - 1, 400) == forms::pixelFromColour(border.lineColour) &&
               larger.at(1050, 780) == ground && larger.at(1099, 799) == ground;
      },
      kPatience))
      << "the enlarged window is not drawn";
  mftest::screenshot(id, artefact("resize-larger.png"));

  mftest::runCommand("xdotool windowsize " + id + " 1007 735");
  mftest::runCommand("xdotool windowunmap --sync " + id);
  mftest::runCommand("xdotool windowmap --sync " + id);
  EXPECT_TRUE(mftest::pollUntil([&] { return mftest::screenshot(id).pixels() == before.pixels(); }, kPatience))
      << "the window shown again is not drawn as before";
  shot("resize-shown-again");
}

TEST_F(AppTest, ClosingTheWindowEndsTheProgram) {
  ASSERT_NO_FATAL_FAILURE(start("close"));
  click("cmdStart");
  EXPECT_TRUE(dotAppears([](const Dot&) { return true; }, "close-running"));
  // As a window manager closes a window: WM_DELETE_WINDOW.
  ASSERT_TRUE(mftest::closeWindow(id));
  const auto status = program->waitForExit(kPatience);
  ASSERT_TRUE(status.has_value()) << "the program did not end";
  EXPECT_EQ(*status, 0);
}

}  // namespace
