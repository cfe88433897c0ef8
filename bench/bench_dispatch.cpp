// The forms layer's share of one animation frame, on the headless backend and
// the stored description: the frame copy into the view, the marker step on the
// map, and the dispatch with nothing pending together with the composition
// into the window's pixels that follows it (presenting copies nothing more, as
// in the real window). Each part is timed on its own, inside a click
// handler, as the animation pass runs them. A plain copy of as many bytes as a
// frame's pixels is timed alongside, so that the parts can be read as ratios to
// it however busy the machine is.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstring>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <span>
#include <vector>

#include "assets/frame_sheet.hpp"
#include "forms/checked.hpp"
#include "forms/backends/headless_backend.hpp"
#include "forms/runtime.hpp"
#include "testing/file_bytes.hpp"

namespace {

using Clock = std::chrono::steady_clock;
using assets::FrameSheet;

enum Part { kCopy, kMarker, kDispatch };

class BenchForm : public forms::Form {
 public:
  BenchForm(forms::Runtime& rt, benchmark::State& state) : Form(rt), state_(state) {}

  static std::span<const forms::Binding<BenchForm>> bindings() {
    static constexpr std::array<forms::Binding<BenchForm>, 1> kBindings{
        {{"cmdStart", forms::Event::Click, &BenchForm::cmdStart_Click}}};
    return kBindings;
  }

  void cmdStart_Click() {
    forms::PictureRef sheet;
    forms::check(pictureBox("Picture2").getPicture(sheet), "Picture");
    forms::check(pictureBox("Picture3").setScaleMode(3), "ScaleMode");
    forms::check(pictureBox("Picture3").setDrawWidth(5), "DrawWidth");
    const auto part = static_cast<Part>(state_.range(0));
    int n = 0;
    for (auto _ : state_) {
      const int frame = 1 + n++ % FrameSheet::kLongFrames;
      const Clock::time_point t0 = Clock::now();
      forms::check(pictureBox("Picture1").paintPicture(
                       sheet, 0.f, 0.f, std::int16_t{400}, std::int16_t{300}, std::int16_t(FrameSheet::left(frame)),
                       std::int16_t(FrameSheet::top(frame)), std::int16_t{400}, std::int16_t{300},
                       std::int32_t{0xCC0020}),
                   "PaintPicture");
      const Clock::time_point t1 = Clock::now();
      forms::check(pictureBox("Picture3").cls(), "Cls");
      forms::check(pictureBox("Picture3").pset(2, float(40 + frame), float(100 + frame % 50), 255), "PSet");
      const Clock::time_point t2 = Clock::now();
      doEvents();
      const Clock::time_point t3 = Clock::now();
      const Clock::duration spent = part == kCopy ? t1 - t0 : part == kMarker ? t2 - t1 : t3 - t2;
      state_.SetIterationTime(std::chrono::duration<double>(spent).count());
    }
  }

 private:
  benchmark::State& state_;
};

void BM_FramePart(benchmark::State& state) {
  const std::vector<std::uint8_t> block = testsupport::fileBytes(MF_DESCRIPTION_BIN);
  forms::HeadlessBackend backend(36000.0, 0.001);
  backend.keepScreen(false);
  forms::Runtime runtime(block, backend);
  const forms::Rect start = runtime.find("cmdStart")->windowRect();
  backend.click(36001.0, start.x + start.w / 2, start.y + start.h / 2);
  if (runtime.run<BenchForm>(state).status != 0) state.SkipWithError("the run failed");
}

// One frame's pixels, 400 x 300 x 4 bytes, copied between two buffers as the
// view's rows are: 300 rows of 1,600 bytes.
void BM_FrameSizedMemcpy(benchmark::State& state) {
  constexpr std::size_t kRow = 400 * 4, kRows = 300;
  std::vector<std::uint8_t> from(kRow * kRows, 0x5A), to(kRow * kRows);
  for (auto _ : state) {
    const Clock::time_point t0 = Clock::now();
    for (std::size_t y = 0; y < kRows; ++y) std::memcpy(to.data() + y * kRow, from.data() + y * kRow, kRow);
    benchmark::ClobberMemory();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
  }
  benchmark::DoNotOptimize(to.data());
}

}  // namespace

BENCHMARK(BM_FrameSizedMemcpy)->UseManualTime()->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_FramePart)
    ->ArgName("part")
    ->Arg(kCopy)
    ->Arg(kMarker)
    ->Arg(kDispatch)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
