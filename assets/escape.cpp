/*
 * Computes escape steps point by point, and hands out the row function for an instruction set.
 */
#include "assets/escape.hpp"

#include "assets/escape_lanes.hpp"

namespace assets {

int escapeStep(double cr, double ci, int limit) {
  double zr = cr;
  double zi = ci;
  for (int k = 1; k < limit; ++k) {
    const double rr = zr * zr;
    const double ii = zi * zi;
    if (!(rr + ii <= 4.0)) {
      return k;
    }
    // zi goes first because it needs the old zr; zr then uses the squares saved above.
    zi = (2.0 * zr) * zi + ci;
    zr = (rr - ii) + cr;
  }
  return 0;
}

namespace {

void escapeRowScalar(const double* cr, int count, double ci, int limit, std::uint8_t* steps) {
  for (int i = 0; i < count; ++i) {
    // A step is at most limit - 1, so even limit 256 fits the byte.
    steps[i] = static_cast<std::uint8_t>(escapeStep(cr[i], ci, limit));
  }
}

}  // namespace

Isa widestIsa() { return cpu::widest({Isa::Avx512, Isa::Avx2}, Isa::Sse2); }

EscapeRowFn escapeRowFunction(Isa isa) {
  // Checked first, so that no caller receives a function whose instructions would fault.
  cpu::requireSupported(isa);
  switch (isa) {
    case Isa::Portable:
      return escapeRowScalar;
    case Isa::Sse2:
      return escapeRowSse2;
    case Isa::Avx2:
      return escapeRowAvx2;
    case Isa::Avx512:
      return escapeRowAvx512;
  }
  return escapeRowScalar;
}

}  // namespace assets
