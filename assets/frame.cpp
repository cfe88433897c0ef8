/*
 * Renders a frame in three stages: framePlane fixes the column coordinates and the limit once,
 * renderFrameRow turns a row's steps into packed colours, and renderFrame spreads these out to one
 * index a pixel.
 */
#include "assets/frame.hpp"

#include <cstddef>

namespace assets {

// Map column 300 is real 0, and column 200 is -0.75.
double mapReal(double x) { return (x - 300.0) * 0.0075; }

// Rows count downwards, so the sign turns: row 150 is 0, row 30 is 1.
double mapImag(double y) { return (150.0 - y) / 120.0; }

double FramePlane::imag(int y) const { return centreImag + (150 - y) / 3000.0; }

FramePlane framePlane(Route route, int n) {
  const MapPoint centre = frameCentre(route, n);
  FramePlane plane{};
  const double centreReal = mapReal(centre.x);
  for (int x = 0; x < FrameSheet::kFrameWidth; ++x) {
    // Column 0 lies 0.05 left of the centre, column 200 on it.
    plane.real[static_cast<std::size_t>(x)] = centreReal + (x - 200) / 4000.0;
  }
  plane.centreImag = mapImag(centre.y);
  plane.limit = iterationLimit(route);
  return plane;
}

void renderFrameRow(const FramePlane& plane, int y, EscapeRowFn escapeRow, const BandTable& bands,
                    std::uint8_t* out) {
  std::array<std::uint8_t, FrameSheet::kFrameWidth> steps;
  escapeRow(plane.real.data(), FrameSheet::kFrameWidth, plane.imag(y), plane.limit, steps.data());
  // Taking pixels in pairs requires an even frame width.
  for (std::size_t x = 0; x < steps.size(); x += 2) {
    *out++ = static_cast<std::uint8_t>(bands[steps[x]] << 4 | bands[steps[x + 1]]);
  }
}

std::vector<std::uint8_t> renderFrame(Route route, int n, Isa isa) {
  const FramePlane plane = framePlane(route, n);
  // Throws before any row is computed if the processor lacks the set.
  const EscapeRowFn escapeRow = escapeRowFunction(isa);
  const BandTable bands(plane.limit);
  constexpr std::size_t kWidth = FrameSheet::kFrameWidth;
  std::vector<std::uint8_t> pixels(kWidth * FrameSheet::kFrameHeight);
  std::array<std::uint8_t, kWidth / 2> packed;
  for (int y = 0; y < FrameSheet::kFrameHeight; ++y) {
    renderFrameRow(plane, y, escapeRow, bands, packed.data());
    std::uint8_t* row = pixels.data() + static_cast<std::size_t>(y) * kWidth;
    for (std::size_t b = 0; b < packed.size(); ++b) {
      row[2 * b] = static_cast<std::uint8_t>(packed[b] >> 4);
      row[2 * b + 1] = static_cast<std::uint8_t>(packed[b] & 0x0F);
    }
  }
  return pixels;
}

}  // namespace assets
