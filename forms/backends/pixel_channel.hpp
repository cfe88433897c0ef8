#pragma once
// The level of a visual's colour channel that shows an 8-bit value best.

namespace forms {

// Of the levels 0 .. 2^bits - 1 of a `bits`-wide channel, which span 0 .. 255
// evenly, the one nearest to `value` (0 .. 255). Truncating instead would
// show light grey 192 as 218 on three bits and blue 255 on two: pale blue.
constexpr unsigned long nearestLevel(unsigned value, int bits) {
  const unsigned long top = (1ul << bits) - 1;
  // 255 is odd, so no value lies half-way between two levels.
  return (value * top + 127) / 255;
}

}  // namespace forms
