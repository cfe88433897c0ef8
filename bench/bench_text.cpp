// What the scale text over the view costs on every frame: both labels are
// painted again over each new frame, their captions drawn from the caches.
#include <benchmark/benchmark.h>

#include "forms/controls.hpp"
#include "forms/paint/painter.hpp"
#include "forms/text/fonts.hpp"

namespace {

forms::Label label(const char* caption, forms::Rect r, forms::Control& parent) {
  forms::Label l;
  l.kind = forms::format::Kind::Label;
  l.parent = &parent;
  l.rect = r;
  l.caption = caption;
  l.foreColour = 0x00FFFFFF;
  l.font.face = "MS Sans Serif";
  l.font.size = 82500;
  return l;
}

void BM_ScaleLabels(benchmark::State& state) {
  forms::Window window;
  window.rect = {0, 0, 1007, 735};
  forms::Canvas pixels(1007, 735, 0xFF808080u);
  forms::text::Fonts fonts;
  const forms::Label label2 =
      label("  0                       1                        2                       3", {598, 432, 197, 17}, window);
  const forms::Label label5 = label("x", {754, 436, 9, 13}, window);
  const forms::paint::Context ctx{pixels, {574, 224, 400, 300}, nullptr, &fonts};
  for (auto _ : state) {
    forms::paint::paintControl(label2, ctx);
    forms::paint::paintControl(label5, ctx);
    benchmark::DoNotOptimize(pixels.at(600, 440));
  }
}

void BM_FirstDrawOfACaption(benchmark::State& state) {
  forms::Canvas target(700, 100, 0xFFC0C0C0u);
  forms::FontSpec font;
  font.face = "Times New Roman";
  font.size = 480000;
  font.bold = true;
  for (auto _ : state) {
    forms::text::Fonts fonts;  // empty caches: load the face, render each glyph
    fonts.draw(target, target.bounds(), font, " MANDELBROT SET", 0, 0, 0xFF000080u);
    benchmark::DoNotOptimize(target.at(10, 50));
  }
}

}  // namespace

BENCHMARK(BM_ScaleLabels)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FirstDrawOfACaption)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
