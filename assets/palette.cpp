/*
 * Holds the sixteen colours and writes them out as the four-byte entries of a picture file.
 */
#include "assets/palette.hpp"

#include <array>

namespace assets {

namespace {

struct Rgb {
  std::uint8_t r, g, b;
};

// A colour's position is its index, so the order has to match the Colour enum: entry 8 is light
// grey, entry 15 white.
constexpr std::array<Rgb, 16> kStandard{{
    {0, 0, 0}, {128, 0, 0}, {0, 128, 0}, {128, 128, 0},
    {0, 0, 128}, {128, 0, 128}, {0, 128, 128}, {128, 128, 128},
    {192, 192, 192}, {255, 0, 0}, {0, 255, 0}, {255, 255, 0},
    {0, 0, 255}, {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
}};

}  // namespace

void writePalette(std::uint8_t* out) {
  for (const Rgb& c : kStandard) {
    *out++ = c.b;
    *out++ = c.g;
    *out++ = c.r;
    *out++ = 0;
  }
}

}  // namespace assets
