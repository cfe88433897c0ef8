// The work of one animation frame: marker step, frame copy, a dispatch with
// nothing pending and the composition into the window's pixels that follows
// it, on the headless backend. As in the real window, presenting copies
// nothing more: what reaches the screen from there is the display server's.
//
// Each iteration plays a whole pass of path 1 in the running program with a
// clock that moves a full second per read, so every wait ends on its first
// reading. The iteration's time runs from the first frame's marker step to the
// pass's return; "per_frame" is that time divided by its 320 frames.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "forms/backends/headless_backend.hpp"
#include "forms/runtime.hpp"
#include "testing/file_bytes.hpp"
#include "window/zelvar.hpp"

namespace {

void BM_Frame(benchmark::State& state) {
  const std::vector<std::uint8_t> block = testsupport::fileBytes(MF_DESCRIPTION_BIN);
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    forms::HeadlessBackend backend(36000.0, 1.0);
    backend.keepScreen(false);
    Clock::time_point first{}, last{};
    int frames = 0;
    forms::RunOptions options;
    options.fault = [&](std::string_view control, std::string_view op) {
      if (control == "Picture3" && op == "ScaleMode" && frames++ == 0) first = Clock::now();
      return false;
    };
    options.afterHandler = [&](forms::Runtime&) { last = Clock::now(); };
    forms::Runtime runtime(block, backend, options);
    const forms::Rect start = runtime.find("cmdStart")->windowRect();
    backend.click(36001.0, start.x + start.w / 2, start.y + start.h / 2);
    if (runtime.run<Zelvar>().status != 0 || frames != 320) {
      state.SkipWithError("the pass did not play its 320 frames");
      return;
    }
    state.SetIterationTime(std::chrono::duration<double>(last - first).count());
  }
  state.counters["per_frame"] =
      benchmark::Counter(320, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_Frame)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
