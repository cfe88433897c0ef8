#include "assets/map.hpp"

#include <array>

#include "assets/bitmap_file.hpp"
#include "assets/frame.hpp"
#include "assets/palette.hpp"
#include "assets/parallel.hpp"

namespace assets {

namespace {

constexpr int kLineWidth = 3;

constexpr std::array<std::string_view, 14> kOne{
    "..##.", ".###.", "####.", "..##.", "..##.", "..##.", "..##.",
    "..##.", "..##.", "..##.", "..##.", "..##.", "#####", "#####",
};
constexpr std::array<std::string_view, 14> kTwo{
    ".#######.", "#########", "##.....##", ".......##", ".......##", "......###", "....####.",
    "..####...", ".###.....", "###......", "##.......", "##.......", "#########", "#########",
};
constexpr std::array<std::string_view, 14> kThree{
    ".#######.", "#########", "##.....##", ".......##", ".......##", "....#####", "....####.",
    ".......##", ".......##", ".......##", "##.....##", "##.....##", "#########", ".#######.",
};
constexpr std::array<std::string_view, 14> kFour{
    ".....###.", "....####.", "...##.##.", "..##..##.", ".##...##.", "##....##.", "##....##.",
    "#########", "#########", "......##.", "......##.", "......##.", "......##.", "......##.",
};

// A route's line from the marker of its first frame through that of every
// frame on to `end`; the pen's edge makes the line's first and last pixels.
void drawRoute(IndexImage& map, Route route, MapPoint end) {
  MapPoint from = markerPosition(route, 1);
  for (int n = 2; n <= frameCount(route); ++n) {
    const MapPoint to = markerPosition(route, n);
    stroke(map, from, to, kLineWidth, kWhite);
    from = to;
  }
  stroke(map, from, end, kLineWidth, kWhite);
}

// Two strokes from the ends of the barbs to the tip.
void drawArrowhead(IndexImage& map, MapPoint tip, MapPoint barb1, MapPoint barb2) {
  stroke(map, barb1, tip, kLineWidth, kWhite);
  stroke(map, barb2, tip, kLineWidth, kWhite);
}

}  // namespace

IndexImage mapOfTheSet(unsigned threads, Isa isa) {
  IndexImage map(kMapWidth, kMapHeight, kLightGrey);
  std::array<double, kMapWidth> real;
  for (int x = 0; x < kMapWidth; ++x) {
    real[static_cast<std::size_t>(x)] = mapReal(x);
  }
  const EscapeRowFn escapeRow = escapeRowFunction(isa);
  parallelFor(threads, kMapHeight, [&](std::size_t job) {
    const int y = static_cast<int>(job);
    std::array<std::uint8_t, kMapWidth> steps;
    escapeRow(real.data(), kMapWidth, mapImag(y), kMapLimit, steps.data());
    std::uint8_t* row = map.row(y);
    for (std::size_t x = 0; x < steps.size(); ++x) {
      row[x] = steps[x] == 0 ? kBlack : kLightGrey;
    }
  });
  return map;
}

void drawRoutes(IndexImage& map) {
  // From x = 29 past the cusp to x = 338, and from y = 227 down to y = 283.
  drawRoute(map, Route::Long, {337, 150});
  drawRoute(map, Route::Short, {282, 282});
  drawArrowhead(map, {68, 150}, {57, 142}, {57, 158});     // path 1, to the right
  drawArrowhead(map, {346, 132}, {338, 140}, {354, 140});  // path 2, up from the cusp
  drawArrowhead(map, {282, 262}, {275, 254}, {289, 254});  // path 3, down
  drawArrowhead(map, {282, 272}, {275, 280}, {289, 280});  // path 4, up
  drawGlyph(map, kOne, 42, 125, kWhite);
  drawGlyph(map, kTwo, 366, 135, kWhite);
  drawGlyph(map, kThree, 256, 245, kWhite);
  drawGlyph(map, kFour, 296, 280, kWhite);
}

std::vector<std::uint8_t> renderMap(unsigned threads) {
  IndexImage map = mapOfTheSet(threads, widestIsa());
  drawRoutes(map);
  return bitmapFile(map.data(), map.width(), map.height());
}

}  // namespace assets
