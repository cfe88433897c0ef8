// Soak: thousands of short random sessions on the headless backend's virtual
// clock (clicks and keys at random times: starts inside starts, path changes,
// Fast, Slow, pauses, Exit or closing at any point), with the window's
// invariants checked after every handler:
//   - pathChoice is 1 to 4 and the one selected option is that path's;
//   - frameDelay is one of its six settings;
//   - the view shows the cell of the frame last copied, or is clear;
//   - the map carries at most one red dot;
//   - handlers never nest deeper than the runtime allows;
// and the run ending normally, or with the out-of-stack error only when the
// passes really were nested to the limit.
//
// Each session has its own seed, printed on failure. MF_SOAK_SEED sets the first
// seed and MF_SOAK_RUNS the number of sessions (2000 by default):
//   MF_SOAK_SEED=1234 MF_SOAK_RUNS=1 ./test_window --gtest_filter='*Soak*'
// replays session 1234 alone.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "assets/frame_sheet.hpp"
#include "forms/backends/headless_backend.hpp"
#include "forms/runtime.hpp"
#include "tests/window/session.hpp"
#include "window/zelvar.hpp"

namespace window_test {
namespace {

using assets::FrameSheet;

constexpr std::uint32_t kDefaultSeed = 20261218;
constexpr int kDefaultRuns = 2000;
constexpr int kMaxNesting = 8;
constexpr double kStart = 36001.0;
// Large clock steps keep the busy waits to a few reads each.
constexpr double kReadStep = 0.05;

constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;

std::uint32_t envNumber(const char* name, std::uint32_t fallback) {
  const char* v = std::getenv(name);
  return v != nullptr && *v != '\0' ? static_cast<std::uint32_t>(std::strtoul(v, nullptr, 10)) : fallback;
}

// What the view must show: nothing yet, its back colour, or one cell of a sheet.
struct ViewState {
  enum class Kind { Unknown, Clear, Cell } kind = Kind::Unknown;
  bool longSheet = true;
  int frame = 0;
};

// One random session: its script, the run, and what the checks found.
class SoakSession {
 public:
  explicit SoakSession(std::uint32_t seed) : rng_(seed), backend_(36000.0, kReadStep) {
    forms::RunOptions options;
    options.maxNesting = kMaxNesting;
    options.fault = [this](std::string_view control, std::string_view op) {
      observe(control, op);
      return false;
    };
    options.afterHandler = [this](forms::Runtime& rt) { check(rt); };
    runtime_.emplace(descriptionBlock(), backend_, options);
    script();
  }

  forms::RunResult run() { return runtime_->run<Zelvar>(); }
  const std::string& problem() const { return problem_; }
  const std::string& story() const { return story_; }
  int deepestPass() const { return deepestPass_; }
  int handlersChecked() const { return checks_; }
  int copies() const { return copies_; }

 private:
  double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

  void note(const std::string& what, double t) {
    std::ostringstream s;
    s << what << '@' << (t - kStart) << ' ';
    story_ += s.str();
  }

  std::pair<int, int> centre(std::string_view control) const {
    const forms::Rect r = runtime_->find(control)->windowRect();
    return {r.x + r.w / 2, r.y + r.h / 2};
  }
  void click(double t, std::string_view control) {
    const auto [x, y] = centre(control);
    backend_.click(t, x, y);
    note(std::string(control), t);
  }

  // A few inputs at random moments within a second or two, nearly always ended
  // by "Exit" or by closing the window; one session in a hundred runs until its
  // passes end by themselves (hundreds of frames, so no more of them). One session in eight is a storm of starts, which nests
  // passes up to the runtime's limit.
  void script() {
    static constexpr std::array<const char*, 5> kButtons{"cmdStart", "CmdFast", "CmdSlow", "cmdPause", "cmdEnd"};
    const bool storm = pick(0, 7) == 0;
    const int inputs = storm ? pick(8, 14) : pick(1, 10);
    double t = kStart;
    for (int i = 0; i < inputs; ++i) {
      t += uniform(0.0, storm ? 0.3 : 0.4);
      if (storm && pick(0, 9) < 6) {
        click(t, "cmdStart");
        continue;
      }
      const int roll = pick(0, 99);
      if (roll < 22) {
        click(t, "cmdStart");
      } else if (roll < 40) {
        click(t, "Option" + std::to_string(pick(1, 4)));
      } else if (roll < 52) {
        click(t, "CmdFast");
      } else if (roll < 64) {
        click(t, "CmdSlow");
      } else if (roll < 68) {
        click(t, "cmdPause");
      } else if (roll < 70) {
        click(t, "cmdEnd");
      } else if (roll < 78) {
        const bool shift = pick(0, 2) == 0;
        backend_.key(t, forms::Key::Tab, shift);
        note(shift ? "shift-tab" : "tab", t);
      } else if (roll < 86) {
        static constexpr std::array<forms::Key, 4> kArrows{forms::Key::Left, forms::Key::Right, forms::Key::Up,
                                                           forms::Key::Down};
        backend_.key(t, kArrows[static_cast<std::size_t>(pick(0, 3))]);
        note("arrow", t);
      } else if (roll < 94) {
        const bool space = pick(0, 3) != 0;
        backend_.key(t, space ? forms::Key::Space : forms::Key::Enter);
        note(space ? "space" : "enter", t);
      } else if (roll < 97) {
        // Pressed on one button, released on another: no click at all.
        const auto [x0, y0] = centre(kButtons[static_cast<std::size_t>(pick(0, 4))]);
        const auto [x1, y1] = centre(kButtons[static_cast<std::size_t>(pick(0, 4))]);
        backend_.mouseDown(t, x0, y0);
        backend_.mouseUp(t + 0.01, x1 + 200, y1);
        note("press-away", t);
      } else {
        click(t, pick(0, 1) == 0 ? "Picture3" : "Label1");  // controls without a handler
      }
    }
    const int ending = pick(0, 199);
    const double end = t + uniform(0.0, 1.0);
    if (ending < 100) {
      click(end, "cmdEnd");
    } else if (ending < 198) {
      backend_.close(end);
      note("close", end);
    }
  }

  // Before each operation on a control: which sheet is being copied from, and
  // what the view will show once the operation has run.
  void observe(std::string_view control, std::string_view op) {
    const int depth = runtime_->nesting();
    if (control == "Picture3" && op == "ScaleMode") deepestPass_ = std::max(deepestPass_, depth);
    if (op == "Picture" && (control == "Picture2" || control == "Picture4")) sourceLong_ = control == "Picture2";
    if (control != "Picture1") return;
    if (op == "Cls" || op == "SetPicture") view_ = {ViewState::Kind::Clear};
    if (op == "PaintPicture") {
      const Zelvar& z = *static_cast<const Zelvar*>(runtime_->form());
      const int frames = sourceLong_ ? FrameSheet::kLongFrames : FrameSheet::kShortFrames;
      // The load copies frame 1 of the long route with no pass running.
      const int n = checks_ == 0 ? 1 : z.frameNumber;
      if (n < 1 || n > frames) fail("frame " + std::to_string(n) + " copied, outside its route");
      view_ = {ViewState::Kind::Cell, sourceLong_, n};
      ++copies_;
    }
  }

  void fail(const std::string& what) {
    if (problem_.empty()) problem_ = what + " (after " + std::to_string(checks_) + " handlers)";
  }

  void check(forms::Runtime& rt) {
    ++checks_;
    const Zelvar& z = *static_cast<const Zelvar*>(rt.form());
    if (rt.nesting() < 1 || rt.nesting() > kMaxNesting) fail("handler ran at depth " + std::to_string(rt.nesting()));

    if (z.pathChoice < 1 || z.pathChoice > 4) fail("pathChoice " + std::to_string(z.pathChoice));
    int selected = 0, which = 0;
    for (int k = 1; k <= 4; ++k) {
      const auto* o = dynamic_cast<const forms::OptionButton*>(rt.find("Option" + std::to_string(k)));
      if (o != nullptr && o->selected) {
        ++selected;
        which = k;
      }
    }
    if (selected != 1) fail(std::to_string(selected) + " options selected");
    else if (which != z.pathChoice) fail("Option" + std::to_string(which) + " selected with pathChoice " +
                                         std::to_string(z.pathChoice));

    const auto bits = std::bit_cast<std::uint32_t>(z.frameDelay);
    if (std::find(kDelaySettings.begin(), kDelaySettings.end(), bits) == kDelaySettings.end()) {
      std::ostringstream s;
      s << "frameDelay " << z.frameDelay << " (bits 0x" << std::hex << bits << ")";
      fail(s.str());
    }

    checkView(rt);
    checkMap(rt);
  }

  // The view against what was last put into it, on a grid of sampled pixels
  // that takes in the corners; the grid's offset moves from check to check.
  void checkView(forms::Runtime& rt) {
    const forms::Canvas& view = rt.pictureBox("Picture1").canvas();
    if (view.width() != FrameSheet::kFrameWidth || view.height() != FrameSheet::kCopyHeight) {
      fail("view is " + std::to_string(view.width()) + " x " + std::to_string(view.height()));
      return;
    }
    if (view_.kind == ViewState::Kind::Unknown) {
      fail("a handler ran before anything was put into the view");
      return;
    }
    forms::PictureRef sheet;
    int left = 0, top = 0;
    if (view_.kind == ViewState::Kind::Cell) {
      sheet = rt.pictureBox(view_.longSheet ? "Picture2" : "Picture4").picture;
      left = FrameSheet::left(view_.frame);
      top = FrameSheet::top(view_.frame);
    }
    const int ox = pick(0, 12), oy = pick(0, 9);
    auto sample = [&](int x, int y) {
      const std::uint32_t want = sheet ? sheet->pixel(left + x, top + y) : kWhite;
      if (view.at(x, y) == want) return true;
      std::ostringstream s;
      s << "view pixel (" << x << ", " << y << ") is 0x" << std::hex << view.at(x, y) << ", not 0x" << want
        << std::dec << " of "
        << (sheet ? (view_.longSheet ? "long frame " : "short frame ") + std::to_string(view_.frame) : "a clear view");
      fail(s.str());
      return false;
    };
    if (!sample(0, 0) || !sample(399, 299) || !sample(399, 0) || !sample(0, 299)) return;
    for (int y = oy; y < FrameSheet::kCopyHeight; y += 10)
      for (int x = ox; x < FrameSheet::kFrameWidth; x += 13)
        if (!sample(x, y)) return;
  }

  // Red pixels on the map: none, or one dot no wider than the pen (5 pixels).
  void checkMap(forms::Runtime& rt) {
    const forms::Canvas& map = rt.pictureBox("Picture3").canvas();
    int count = 0, x0 = map.width(), y0 = map.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < map.height(); ++y) {
      const std::uint32_t* row = map.row(y);
      for (int x = 0; x < map.width(); ++x) {
        if (row[x] != kRed) continue;
        ++count;
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
    }
    if (count > 25 || (count > 0 && (x1 - x0 >= 5 || y1 - y0 >= 5)))
      fail(std::to_string(count) + " red pixels on the map from (" + std::to_string(x0) + ", " +
           std::to_string(y0) + ") to (" + std::to_string(x1) + ", " + std::to_string(y1) + ")");
  }

  std::mt19937 rng_;
  forms::HeadlessBackend backend_;
  std::optional<forms::Runtime> runtime_;
  std::string problem_;
  std::string story_;
  ViewState view_;
  bool sourceLong_ = true;
  int deepestPass_ = 0;
  int checks_ = 0;
  int copies_ = 0;
};

// The sessions are dealt out to a few shards, so that ctest runs them side by side.
constexpr std::uint32_t kShards = 4;

class Soak : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(Soak, RandomSessionsKeepTheWindowsInvariants) {
  const std::uint32_t shard = GetParam();
  const std::uint32_t first = envNumber("MF_SOAK_SEED", kDefaultSeed);
  const std::uint32_t runs = envNumber("MF_SOAK_RUNS", kDefaultRuns);
  int sessions = 0, outOfStack = 0, handlers = 0, copies = 0;
  for (std::uint32_t i = shard; i < runs; i += kShards) {
    const std::uint32_t seed = first + i;
    SCOPED_TRACE("session seed " + std::to_string(seed) + " (replay: MF_SOAK_SEED=" + std::to_string(seed) +
                 " MF_SOAK_RUNS=1)");
    SoakSession s(seed);
    const forms::RunResult result = s.run();
    ++sessions;
    handlers += s.handlersChecked();
    copies += s.copies();
    ASSERT_TRUE(s.problem().empty()) << s.problem() << "\n  script: " << s.story();
    if (result.status == 0) {
      ASSERT_FALSE(result.error.has_value()) << result.report;
      continue;
    }
    ASSERT_EQ(result.status, 1) << result.report << "\n  script: " << s.story();
    ASSERT_EQ(result.error, forms::ErrorKind::OutOfStack) << result.report << "\n  script: " << s.story();
    // The error comes only from a dispatch made by a pass at the deepest level allowed.
    ASSERT_EQ(s.deepestPass(), kMaxNesting) << result.report << "\n  script: " << s.story();
    ++outOfStack;
  }
  // The checks ran, and a shard of the default size reaches the nesting limit.
  EXPECT_GE(handlers, sessions);
  if (sessions >= 200) {
    EXPECT_GT(outOfStack, 0);
  }
  std::printf("soak shard %u: %d sessions from seed %u, %d frames, %d handlers checked, %d ended out of stack space\n",
              shard, sessions, first, copies, handlers, outOfStack);
}

INSTANTIATE_TEST_SUITE_P(Sessions, Soak, ::testing::Range<std::uint32_t>(0, kShards),
                         [](const auto& i) { return "Shard" + std::to_string(i.param); });

}  // namespace
}  // namespace window_test
