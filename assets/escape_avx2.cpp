// Four lanes: AVX2 (the loop needs only AVX's 256-bit double operations).
#include <immintrin.h>

#include <cstdint>

#include "assets/escape_lanes.hpp"
#include "cpu/target.hpp"

// Runs the shared escape kernel with four doubles to a vector, sixteen points to a block. The
// target region opened here has to enclose both the lane type and the inclusion of the kernel, so
// that the intrinsics and the loop calling them are compiled for the same set.
MF_TARGET_PUSH("avx2")

namespace assets {
namespace {

struct Avx2 {
  static constexpr int kLanes = 4;
  using V = __m256d;
  using M = __m256d;
  static V set(double d) { return _mm256_set1_pd(d); }
  static V load(const double* p) { return _mm256_loadu_pd(p); }
  static void store(double* p, V v) { _mm256_storeu_pd(p, v); }
  static V add(V a, V b) { return _mm256_add_pd(a, b); }
  static V sub(V a, V b) { return _mm256_sub_pd(a, b); }
  static V mul(V a, V b) { return _mm256_mul_pd(a, b); }
  // Each lane becomes all ones or all zeros, which the bitwise operations below rely on.
  static M within(V a, V b) { return _mm256_cmp_pd(a, b, _CMP_LE_OQ); }
  static M both(M a, M b) { return _mm256_and_pd(a, b); }
  static M either(M a, M b) { return _mm256_or_pd(a, b); }
  static bool none(M m) { return _mm256_movemask_pd(m) == 0; }
  static M allLanes() { return _mm256_castsi256_pd(_mm256_set1_epi64x(-1)); }
  // ANDing the mask with 1.0 leaves 1.0 or 0.0, so the addition needs no branch.
  static V countIn(V acc, M m, V one) { return _mm256_add_pd(acc, _mm256_and_pd(m, one)); }
};

}  // namespace
}  // namespace assets

#include "assets/escape_kernel.hpp"

namespace assets {

void escapeRowAvx2(const double* cr, int count, double ci, int limit, std::uint8_t* steps) {
  lanes::escapeRow<Avx2>(cr, count, ci, limit, steps);
}

}  // namespace assets

MF_TARGET_POP()
