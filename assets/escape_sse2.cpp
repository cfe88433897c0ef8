// Two lanes: SSE2, which every x86-64 processor has.
#include <emmintrin.h>

#include <cstdint>

#include "assets/escape_lanes.hpp"

namespace assets {
namespace {

// Runs the shared escape kernel with two doubles to a vector, eight points to a block. Masks are
// vectors whose lanes are all ones or all zeros, so they combine with bitwise operations. No
// target region is needed, because SSE2 belongs to the x86-64 baseline.
struct Sse2 {
  static constexpr int kLanes = 2;
  using V = __m128d;
  using M = __m128d;
  static V set(double d) { return _mm_set1_pd(d); }
  static V load(const double* p) { return _mm_loadu_pd(p); }
  static void store(double* p, V v) { _mm_storeu_pd(p, v); }
  static V add(V a, V b) { return _mm_add_pd(a, b); }
  static V sub(V a, V b) { return _mm_sub_pd(a, b); }
  static V mul(V a, V b) { return _mm_mul_pd(a, b); }
  static M within(V a, V b) { return _mm_cmple_pd(a, b); }  // ordered: NaN is not within
  static M both(M a, M b) { return _mm_and_pd(a, b); }
  static M either(M a, M b) { return _mm_or_pd(a, b); }
  static bool none(M m) { return _mm_movemask_pd(m) == 0; }
  // Read as doubles these lanes are NaN, so a mask is fit for bitwise use only, not for
  // arithmetic.
  static M allLanes() { return _mm_castsi128_pd(_mm_set1_epi64x(-1)); }
  static V countIn(V acc, M m, V one) { return _mm_add_pd(acc, _mm_and_pd(m, one)); }
};

}  // namespace
}  // namespace assets

#include "assets/escape_kernel.hpp"

namespace assets {

void escapeRowSse2(const double* cr, int count, double ci, int limit, std::uint8_t* steps) {
  lanes::escapeRow<Sse2>(cr, count, ci, limit, steps);
}

}  // namespace assets
