// Start-up cost of the real description block: reading it, building the window
// and its controls, and constructing the runtime on the headless backend. The
// pictures must stay views into the block: a copy or a decode of the frame
// sheets would show here as milliseconds.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "forms/controls.hpp"
#include "forms/description/description.hpp"
#include "forms/backends/headless_backend.hpp"
#include "forms/picture_box.hpp"
#include "forms/runtime.hpp"
#include "testing/file_bytes.hpp"

namespace {

using Block = std::span<const std::uint8_t>;

bool inside(Block block, std::span<const std::uint8_t> file) {
  return !file.empty() && file.data() >= block.data() && file.data() + file.size() <= block.data() + block.size();
}

// Every picture of the window is a view into the block, not a copy of it.
std::string checkViews(Block block, const forms::ControlTree& tree) {
  if (!inside(block, tree.window().icon.file())) return "the icon is not a view into the block";
  for (const char* name : {"Picture2", "Picture3", "Picture4"}) {
    const auto* box = dynamic_cast<const forms::PictureBox*>(tree.find(name));
    if (box == nullptr || !inside(block, box->picture->file()))
      return std::string(name) + "'s picture is not a view into the block";
  }
  return {};
}

void readDescription(benchmark::State& state, Block block) {
  for (auto _ : state) benchmark::DoNotOptimize(forms::readDescription(block));
}

void buildWindow(benchmark::State& state, Block block) {
  if (auto fault = checkViews(block, forms::buildControls(forms::readDescription(block))); !fault.empty()) {
    state.SkipWithError(fault.c_str());
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(forms::buildControls(forms::readDescription(block)));
}

void constructRuntime(benchmark::State& state, Block block) {
  forms::HeadlessBackend backend;
  for (auto _ : state) {
    forms::Runtime runtime(block, backend);
    benchmark::DoNotOptimize(runtime.controls());
  }
}

// The baseline: one plain copy of the block, the least a start-up that copied
// its pictures out of the executable would pay.
void copyBlock(benchmark::State& state, Block block) {
  std::vector<std::uint8_t> copy(block.size());
  for (auto _ : state) {
    std::memcpy(copy.data(), block.data(), block.size());
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::uint8_t> block;
  try {
    block = testsupport::fileBytes(MF_DESCRIPTION_BIN);
  } catch (const std::exception& e) {
    std::cerr << e.what() << '\n';
    return 1;
  }

  benchmark::RegisterBenchmark("copy_block_baseline", copyBlock, Block(block))->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("read_description", readDescription, Block(block))->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("build_window", buildWindow, Block(block))->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("construct_runtime", constructRuntime, Block(block))->Unit(benchmark::kMicrosecond);

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
