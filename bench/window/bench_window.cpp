// The real program in a real window on a private X server (Xvfb), timed from a
// client of that server: when each frame of path 1 reaches it, at the fastest
// delay and at the default one, and how long the first whole window takes to
// arrive after the program is started, against a bare SDL program.
//
//   bench_window [--frames=N] [--runs=N]
//
// A frame is a drawing that covers the whole view (Picture1, placed as the
// stored description says); the map's marker and the buttons are drawn apart
// and are not counted. The interval between two frames is the work of one frame
// followed by the wait of the frame delay, so the interval less the delay is
// that work as the server sees it.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/window/quantile.hpp"
#include "bench/window/server_watch.hpp"
#include "forms/controls.hpp"
#include "forms/description/description.hpp"
#include "testing/file_bytes.hpp"
#include "testing/program.hpp"
#include "testing/x_session.hpp"

namespace {

using forms::Rect;
using windowbench::Drawn;
using windowbench::now;
using windowbench::ServerWatch;

constexpr double kPatience = 60;  // seconds for anything to arrive at all

// Where the view and the buttons are in the window, from the stored description.
struct Layout {
  Rect view, fast, start;
};

Layout layout() {
  const auto block = testsupport::fileBytes(MF_DESCRIPTION_BIN);
  const forms::ControlTree tree = forms::buildControls(forms::readDescription(block));
  const auto rect = [&](const char* name) { return tree.find(name)->windowRect(); };
  return {rect("Picture1"), rect("CmdFast"), rect("cmdStart")};
}

Rect offset(Rect r, Rect window) { return {window.x + r.x, window.y + r.y, r.w, r.h}; }

struct Started {
  std::unique_ptr<mftest::Program> program;
  Rect window;     // on the screen
  double seconds;  // from the start to the first drawing of the whole window
};

Started start(ServerWatch& watch, const std::string& path, const std::string& log) {
  const double t0 = now();
  auto program = std::make_unique<mftest::Program>(path, log);
  while (const auto d = watch.next(t0 + kPatience)) {
    const auto window = watch.shown();
    if (window && d->area.covers(*window)) return {std::move(program), *window, d->at - t0};
  }
  throw std::runtime_error(path + " showed no whole window (see " + log + ")");
}

void stop(ServerWatch& watch, Started& s) {
  s.program.reset();
  if (!watch.untilNoneShown(now() + kPatience)) throw std::runtime_error("the window stayed after its program ended");
}

// Clicks the middle of `button` and polls until the program has redrawn the
// button by itself (a drawing of the whole window, as after it is shown, does
// not count). SDL drops a click that comes within moments of the window taking
// the focus, so a click that drew nothing is made again.
void click(ServerWatch& watch, Rect window, Rect button) {
  const Rect r = offset(button, window);
  const std::string command = "xdotool mousemove " + std::to_string(r.x + r.w / 2) + " " +
                              std::to_string(r.y + r.h / 2) + " click 1";
  for (int attempt = 0; attempt < 10; ++attempt) {
    if (mftest::runCommand(command).status != 0) throw std::runtime_error("xdotool failed");
    const double deadline = now() + 2;
    while (const auto d = watch.next(deadline)) {
      if (d->area.covers(r) && !d->area.covers(window)) return;
    }
  }
  throw std::runtime_error("the program never took a click");
}

struct Pace {
  std::vector<double> ratios;  // interval / delay
  std::vector<double> work;    // interval - delay, seconds
};

// Path 1 with `fastClicks` on "Fast" first; `frames` intervals at the `delay`
// that leaves.
Pace playPathOne(ServerWatch& watch, const Layout& at, int fastClicks, double delay, int frames) {
  Started s = start(watch, MF_PROGRAM, std::string(MF_LOG_DIR) + "/mandelflight-pace.log");
  for (int i = 0; i < fastClicks; ++i) click(watch, s.window, at.fast);
  click(watch, s.window, at.start);
  // The first frames reach the server while the last click's command is still
  // returning: they are read late, and left out.
  constexpr int kSettling = 5;
  const Rect view = offset(at.view, s.window);
  std::vector<double> times;
  while (static_cast<int>(times.size()) < kSettling + frames + 1) {
    const auto d = watch.next(now() + kPatience);
    if (!d) throw std::runtime_error("the view stopped changing");
    if (d->area.covers(view)) times.push_back(d->at);
  }
  stop(watch, s);
  Pace p;
  for (std::size_t i = kSettling + 1; i < times.size(); ++i) {
    const double interval = times[i] - times[i - 1];
    p.ratios.push_back(interval / delay);
    p.work.push_back(interval - delay);
  }
  const double m = windowbench::median(p.ratios);
  if (m < 0.9 || m > 1.5)
    throw std::runtime_error("frames came " + std::to_string(m) + " × the delay apart: the clicks did not take");
  return p;
}

struct StartUps {
  std::vector<double> bare, program;  // seconds
};

// Alternating, after a first run of each that is not counted (cold caches).
StartUps startUps(ServerWatch& watch, int runs) {
  StartUps t;
  const std::string bareLog = std::string(MF_LOG_DIR) + "/bare-window.log";
  const std::string programLog = std::string(MF_LOG_DIR) + "/mandelflight-start.log";
  for (int i = -1; i < runs; ++i) {
    Started bare = start(watch, MF_BARE_WINDOW, bareLog);
    stop(watch, bare);
    Started program = start(watch, MF_PROGRAM, programLog);
    stop(watch, program);
    if (i < 0) continue;
    t.bare.push_back(bare.seconds);
    t.program.push_back(program.seconds);
  }
  return t;
}

std::string load() {
  std::ifstream in("/proc/loadavg");
  double a = 0, b = 0, c = 0;
  in >> a >> b >> c;
  char text[64];
  std::snprintf(text, sizeof text, "%.2f, %.2f, %.2f", a, b, c);
  return text;
}

int option(int argc, char** argv, const std::string& name, int fallback) {
  const std::string prefix = "--" + name + "=";
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind(prefix, 0) == 0) return std::max(1, std::atoi(arg.c_str() + prefix.size()));
  }
  return fallback;
}

}  // namespace

int main(int argc, char** argv) {
  // Path 1 has 320 frames; the first few are left out.
  const int frames = std::min(option(argc, argv, "frames", 300), 310);
  const int runs = option(argc, argv, "runs", 24);
  try {
    const Layout at = layout();
    mftest::Xvfb server;
    ServerWatch watch;
    const std::string loadBefore = load();
    const StartUps t = startUps(watch, runs);
    const Pace fast = playPathOne(watch, at, 2, 0.05, frames);
    const Pace normal = playPathOne(watch, at, 0, 0.15, std::min(frames, 200));
    const std::string loadAfter = load();

    using windowbench::median;
    using windowbench::quantile;
    std::printf("load average (1, 5, 15 min): %s before, %s after\n\n", loadBefore.c_str(), loadAfter.c_str());
    std::printf("| frames of path 1 (%zu at 50 ms, %zu at 150 ms) | 50 ms | 150 ms |\n|---|---|---|\n",
                fast.ratios.size(), normal.ratios.size());
    std::printf("| interval / delay, median | %.4f | %.4f |\n", median(fast.ratios), median(normal.ratios));
    std::printf("| interval / delay, p99 | %.4f | %.4f |\n", quantile(fast.ratios, 0.99),
                quantile(normal.ratios, 0.99));
    std::printf("| work per frame (interval - delay), median | %.2f ms | %.2f ms |\n", median(fast.work) * 1e3,
                median(normal.work) * 1e3);
    std::printf("| work per frame, p99 | %.2f ms | %.2f ms |\n\n", quantile(fast.work, 0.99) * 1e3,
                quantile(normal.work, 0.99) * 1e3);
    const double bare = median(t.bare), program = median(t.program);
    std::printf("| start to first whole window (%d alternating runs each) | median |\n|---|---|\n", runs);
    std::printf("| bare SDL program (baseline) | %.1f ms |\n", bare * 1e3);
    std::printf("| mandelflight | %.1f ms |\n", program * 1e3);
    std::printf("| ratio mandelflight / bare | %.3f |\n", program / bare);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_window: %s\n", e.what());
    return 1;
  }
}
