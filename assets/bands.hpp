#pragma once
// The colour of a frame point by its escape step: step k under limit N lies in
// band (31 · k) div N; bands 0 to 28 cycle through dark grey, light grey, dark
// red, red, yellow and white, band 29 is dark grey, band 30 light grey, and a
// point of the set (step 0) is black.
#include <array>
#include <cstdint>

#include "assets/escape.hpp"

namespace assets {

std::uint8_t bandColour(int step, int limit);

// bandColour for every step of one limit, looked up per pixel.
class BandTable {
 public:
  explicit BandTable(int limit);
  std::uint8_t operator[](std::uint8_t step) const { return colour_[step]; }

 private:
  std::array<std::uint8_t, kMaxLimit> colour_{};
};

}  // namespace assets
