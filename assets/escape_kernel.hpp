#pragma once
// The vector escape loop, written once against a lane type `T`. Each
// escape_<isa>.cpp defines `T` for its instruction set and includes this file
// inside a region compiled for that set, so the loop is instantiated once per
// set and nothing compiled for a wide set leaks into code shared with others.
//
// T provides: V (kLanes doubles), M (a lane mask), set, load, store, add, sub,
// mul, within(a, b) (a <= b, false for NaN), both, either, none, allLanes and
// countIn(acc, m, one) (acc + one in the lanes of m).
#include <cstdint>

// Internal to each including file: every instantiation is one set's own.
namespace assets::lanes {
namespace {

// The orbit's dependency chain is a multiply, a subtract and an add deep, so
// one vector alone would leave the arithmetic units idle most of the time;
// four independent ones keep them busy.
inline constexpr int kVectors = 4;

// A point that leaves the disc at step 1, to fill a short last block.
inline constexpr double kOutside = 4.0;

// Steps of kVectors · kLanes points sharing the imaginary part ci.
template <class T>
inline void escapeBlock(const double* cr, double ci, int limit, std::uint8_t* steps) {
  using V = typename T::V;
  using M = typename T::M;
  constexpr int kLanes = T::kLanes;
  const V cim = T::set(ci);
  const V four = T::set(4.0);
  const V two = T::set(2.0);
  const V one = T::set(1.0);
  V c[kVectors], zr[kVectors], zi[kVectors], passed[kVectors];
  M in[kVectors];
  for (int v = 0; v < kVectors; ++v) {
    c[v] = T::load(cr + v * kLanes);
    zr[v] = c[v];
    zi[v] = cim;
    passed[v] = T::set(0.0);
    in[v] = T::allLanes();
  }
  // passed counts the tests a lane has passed: k − 1 for a lane that leaves at
  // step k, limit − 1 for one that never does. A lane that has left goes on
  // iterating towards infinity and NaN, which its mask ignores.
  for (int k = 1; k < limit; ++k) {
    M any = in[0];
    for (int v = 0; v < kVectors; ++v) {
      const V rr = T::mul(zr[v], zr[v]);
      const V ii = T::mul(zi[v], zi[v]);
      in[v] = T::both(in[v], T::within(T::add(rr, ii), four));
      passed[v] = T::countIn(passed[v], in[v], one);
      zi[v] = T::add(T::mul(T::mul(two, zr[v]), zi[v]), cim);
      zr[v] = T::add(T::sub(rr, ii), c[v]);
      any = T::either(any, in[v]);
    }
    if (T::none(any)) {
      break;
    }
  }
  double counts[kVectors * kLanes];
  for (int v = 0; v < kVectors; ++v) {
    T::store(counts + v * kLanes, passed[v]);
  }
  for (int i = 0; i < kVectors * kLanes; ++i) {
    const int p = static_cast<int>(counts[i]);
    steps[i] = static_cast<std::uint8_t>(p == limit - 1 ? 0 : p + 1);
  }
}

template <class T>
inline void escapeRow(const double* cr, int count, double ci, int limit, std::uint8_t* steps) {
  constexpr int kBlock = kVectors * T::kLanes;
  int i = 0;
  for (; i + kBlock <= count; i += kBlock) {
    escapeBlock<T>(cr + i, ci, limit, steps + i);
  }
  if (i < count) {
    double padded[kBlock];
    std::uint8_t out[kBlock];
    for (int j = 0; j < kBlock; ++j) {
      padded[j] = i + j < count ? cr[i + j] : kOutside;
    }
    escapeBlock<T>(padded, ci, limit, out);
    for (int j = 0; i + j < count; ++j) {
      steps[i + j] = out[j];
    }
  }
}

}  // namespace
}  // namespace assets::lanes
