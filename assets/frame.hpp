#pragma once
// One frame of a route: the window of the plane 0.1 wide around the frame's
// centre, 4000 pixels to the unit across and 3000 down. Pixel (x, y) stands
// for (cx + (x − 200) / 4000) + i · (cy + (150 − y) / 3000), formed exactly so;
// the centre (cx, cy) is the map position of the frame's centre point in the
// plane's coordinates.
#include <array>
#include <cstdint>
#include <vector>

#include "assets/bands.hpp"
#include "assets/escape.hpp"
#include "assets/frame_sheet.hpp"
#include "assets/routes.hpp"

namespace assets {

// The point of the plane a map pixel position stands for.
double mapReal(double x);
double mapImag(double y);

struct FramePlane {
  std::array<double, FrameSheet::kFrameWidth> real;  // of each pixel column
  double centreImag;
  int limit;

  double imag(int y) const;  // of pixel row y
};

FramePlane framePlane(Route route, int n);

// Colours one row of a frame packed two pixels to the byte, left pixel in the
// high nibble, into out[0 .. kFrameWidth / 2).
void renderFrameRow(const FramePlane& plane, int y, EscapeRowFn escapeRow, const BandTable& bands,
                    std::uint8_t* out);

// A whole frame picture (kFrameWidth × kFrameHeight), one palette index a pixel,
// top row first.
std::vector<std::uint8_t> renderFrame(Route route, int n, Isa isa);

}  // namespace assets
