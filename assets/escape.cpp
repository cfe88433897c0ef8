#include "assets/escape.hpp"

#include <stdexcept>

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
    zi = (2.0 * zr) * zi + ci;
    zr = (rr - ii) + cr;
  }
  return 0;
}

namespace {

void escapeRowScalar(const double* cr, int count, double ci, int limit, std::uint8_t* steps) {
  for (int i = 0; i < count; ++i) {
    steps[i] = static_cast<std::uint8_t>(escapeStep(cr[i], ci, limit));
  }
}

}  // namespace

bool isaSupported(Isa isa) {
  switch (isa) {
    case Isa::Scalar:
    case Isa::Sse2:
      return true;
    case Isa::Avx2:
      return __builtin_cpu_supports("avx2") != 0;
    case Isa::Avx512:
      return __builtin_cpu_supports("avx512f") != 0;
  }
  return false;
}

Isa widestIsa() {
  for (Isa isa : {Isa::Avx512, Isa::Avx2}) {
    if (isaSupported(isa)) {
      return isa;
    }
  }
  return Isa::Sse2;
}

EscapeRowFn escapeRowFunction(Isa isa) {
  if (!isaSupported(isa)) {
    throw std::invalid_argument("this processor lacks the instruction set asked for");
  }
  switch (isa) {
    case Isa::Scalar:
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
