// The escape-time renderer: one core on the scalar loop and on each vector
// path, every core on the frames of both routes, and the whole renderPictures.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <thread>
#include <vector>

#include "assets/escape.hpp"
#include "assets/frame.hpp"
#include "assets/parallel.hpp"
#include "assets/pictures.hpp"
#include "assets/sheet.hpp"

namespace {

using assets::Isa;
using assets::Route;

// A sample of frames from along both routes: the axis, the small disc, the
// large disc, the cardioid's top and cusp, both parts of the short route.
std::vector<assets::FramePlane> samplePlanes() {
  std::vector<assets::FramePlane> planes;
  for (int n : {1, 30, 60, 112, 200, 260, 320}) {
    planes.push_back(assets::framePlane(Route::Long, n));
  }
  for (int n : {1, 28, 55, 80}) {
    planes.push_back(assets::framePlane(Route::Short, n));
  }
  return planes;
}

// Orbit steps the work stands for: each point takes its escape step, or the
// limit less one if it stays; the same count for every path.
double orbitSteps(const std::vector<assets::FramePlane>& planes) {
  double steps = 0;
  for (const assets::FramePlane& plane : planes) {
    for (int y = 0; y < assets::FrameSheet::kFrameHeight; ++y) {
      for (double cr : plane.real) {
        const int k = assets::escapeStep(cr, plane.imag(y), plane.limit);
        steps += k == 0 ? plane.limit - 1 : k;
      }
    }
  }
  return steps;
}

void escapeSample(assets::EscapeRowFn escapeRow, const std::vector<assets::FramePlane>& planes) {
  std::array<std::uint8_t, assets::FrameSheet::kFrameWidth> steps;
  for (const assets::FramePlane& plane : planes) {
    for (int y = 0; y < assets::FrameSheet::kFrameHeight; ++y) {
      escapeRow(plane.real.data(), assets::FrameSheet::kFrameWidth, plane.imag(y), plane.limit,
                steps.data());
      benchmark::DoNotOptimize(steps.data());
    }
  }
}

void escapeOnOneCore(benchmark::State& state) {
  const Isa isa = static_cast<Isa>(state.range(0));
  if (!cpu::supported(isa)) {
    state.SkipWithError("not on this processor");
    return;
  }
  const assets::EscapeRowFn escapeRow = assets::escapeRowFunction(isa);
  const std::vector<assets::FramePlane> planes = samplePlanes();
  for (auto _ : state) {
    escapeSample(escapeRow, planes);
  }
  state.counters["steps/s"] =
      benchmark::Counter(orbitSteps(planes), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(escapeOnOneCore)
    ->ArgName("isa")
    ->Arg(static_cast<int>(Isa::Portable))
    ->Arg(static_cast<int>(Isa::Sse2))
    ->Arg(static_cast<int>(Isa::Avx2))
    ->Arg(static_cast<int>(Isa::Avx512))
    ->Unit(benchmark::kMillisecond);

// What the machine itself allows: every thread runs the whole sample on its
// own, sharing nothing. With perfect scaling the time would not grow with the
// threads; the ratio to one thread bounds the efficiency any sharing of work
// could reach here.
void escapeAloneOnThreads(benchmark::State& state) {
  const unsigned threads = static_cast<unsigned>(state.range(0));
  const assets::EscapeRowFn escapeRow = assets::escapeRowFunction(assets::widestIsa());
  const std::vector<assets::FramePlane> planes = samplePlanes();
  for (auto _ : state) {
    std::vector<std::thread> helpers;
    for (unsigned t = 1; t < threads; ++t) {
      helpers.emplace_back([&] { escapeSample(escapeRow, planes); });
    }
    escapeSample(escapeRow, planes);
    for (std::thread& helper : helpers) {
      helper.join();
    }
  }
}
BENCHMARK(escapeAloneOnThreads)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(static_cast<int>(assets::threadCount(0)))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Every row of both sheets on the widest path, on 1 thread and on all cores:
// the ratio of the two against the core count is the parallel efficiency.
void sheetsOnThreads(benchmark::State& state) {
  const unsigned threads = static_cast<unsigned>(state.range(0));
  const Isa isa = assets::widestIsa();
  assets::SheetRenderer longSheet(Route::Long, isa);
  assets::SheetRenderer shortSheet(Route::Short, isa);
  for (auto _ : state) {
    assets::renderTogether(threads, longSheet, shortSheet);
  }
  state.counters["threads"] = assets::threadCount(threads);
}
BENCHMARK(sheetsOnThreads)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(static_cast<int>(assets::threadCount(0)))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void renderPicturesOnAllCores(benchmark::State& state) {
  for (auto _ : state) {
    assets::Pictures pictures = assets::renderPictures(0);
    benchmark::DoNotOptimize(pictures.longSheet.data());
  }
  state.counters["threads"] = assets::threadCount(0);
}
BENCHMARK(renderPicturesOnAllCores)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
