#pragma once
// Escape-time steps of points of the plane.
//
// The orbit is z(1) = c, z(k + 1) = z(k)² + c in plain IEEE double arithmetic,
// every operation rounded on its own (no fused multiply-add):
//   zr' = (zr·zr − zi·zi) + cr,   zi' = (2·zr)·zi + ci   (the doubling is exact).
// The step of c under a limit N is the first k from 1 to N − 1 at which
// !(zr·zr + zi·zi <= 4), so that a NaN counts as having left the disc; it is 0
// when there is none (the point counts as a point of the set).
//
// The vector paths evaluate exactly these operations lane by lane, so every
// path gives every point the same step.
#include <cstdint>

#include "cpu/isa.hpp"

namespace assets {

// Steps are stored in a byte, so limits go up to this.
inline constexpr int kMaxLimit = 256;

int escapeStep(double cr, double ci, int limit);

// Steps of `count` points cr[i] + i·ci into steps[i].
using EscapeRowFn = void (*)(const double* cr, int count, double ci, int limit,
                             std::uint8_t* steps);

// A path for every set: Portable is the scalar loop of escapeStep.
using Isa = cpu::Isa;

// The widest path this processor runs.
Isa widestIsa();

// The row function of a path. Throws std::invalid_argument for a path this
// processor does not run.
EscapeRowFn escapeRowFunction(Isa isa);

}  // namespace assets
