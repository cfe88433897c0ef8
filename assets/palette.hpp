#pragma once
// The 16-colour palette every picture carries, and the indices the pictures use.
#include <cstdint>

namespace assets {

enum Colour : std::uint8_t {
  kBlack = 0,
  kDarkRed = 1,
  kDarkGrey = 7,
  kLightGrey = 8,
  kRed = 9,
  kYellow = 11,
  kMagenta = 13,
  kWhite = 15,
};

inline constexpr int kPaletteBytes = 64;

// Writes the palette as stored in bitmap and icon files: blue, green, red, 0.
void writePalette(std::uint8_t* out);

}  // namespace assets
