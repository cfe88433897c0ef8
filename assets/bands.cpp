/*
 * Turns escape steps into palette indices, and tabulates them for one limit so that a pixel costs
 * a lookup.
 */
#include "assets/bands.hpp"

#include "assets/palette.hpp"

namespace assets {

namespace {

constexpr std::array<std::uint8_t, 6> kCycle{kDarkGrey, kLightGrey, kDarkRed, kRed, kYellow, kWhite};

}  // namespace

std::uint8_t bandColour(int step, int limit) {
  if (step == 0) {
    return kBlack;
  }
  // A step below limit keeps the band at 30 or less: step 255 of 256 gives 7905 / 256 = 30.
  const int band = 31 * step / limit;
  if (band == 29) {
    return kDarkGrey;
  }
  if (band == 30) {
    return kLightGrey;
  }
  return kCycle[static_cast<std::size_t>(band % 6)];
}

BandTable::BandTable(int limit) {
  for (int k = 0; k < limit; ++k) {
    colour_[static_cast<std::size_t>(k)] = bandColour(k, limit);
  }
}

}  // namespace assets
