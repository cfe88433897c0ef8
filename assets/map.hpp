#pragma once
// The overview map: the Mandelbrot set in black on light grey, 400/3 pixels to
// the unit across and 120 down, c = 0 at (300, 150), with both routes, their
// arrowheads and their end numbers drawn over it in white.
#include <cstdint>
#include <vector>

#include "assets/escape.hpp"
#include "assets/raster.hpp"

namespace assets {

inline constexpr int kMapWidth = 401;
inline constexpr int kMapHeight = 299;
inline constexpr int kMapLimit = 250;

// The set alone.
IndexImage mapOfTheSet(unsigned threads, Isa isa);

// Routes, arrowheads and numbers, in white.
void drawRoutes(IndexImage& map);

// The map's bitmap file.
std::vector<std::uint8_t> renderMap(unsigned threads);

}  // namespace assets
