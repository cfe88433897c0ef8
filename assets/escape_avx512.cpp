// Eight lanes: AVX-512F, with the lane masks in mask registers.
#include <immintrin.h>

#include <cstdint>

#include "assets/escape_lanes.hpp"
#include "cpu/target.hpp"

// Runs the shared escape kernel with eight doubles to a vector, 32 points to a block. A mask here
// is an 8-bit integer with one bit to a lane, so combining and testing masks is plain integer
// work.
MF_TARGET_PUSH("avx512f")

namespace assets {
namespace {

struct Avx512 {
  static constexpr int kLanes = 8;
  using V = __m512d;
  using M = __mmask8;
  static V set(double d) { return _mm512_set1_pd(d); }
  static V load(const double* p) { return _mm512_loadu_pd(p); }
  static void store(double* p, V v) { _mm512_storeu_pd(p, v); }
  static V add(V a, V b) { return _mm512_add_pd(a, b); }
  static V sub(V a, V b) { return _mm512_sub_pd(a, b); }
  static V mul(V a, V b) { return _mm512_mul_pd(a, b); }
  static M within(V a, V b) { return _mm512_cmp_pd_mask(a, b, _CMP_LE_OQ); }
  // The operands are promoted to int, hence the cast back to the mask type.
  static M both(M a, M b) { return static_cast<M>(a & b); }
  static M either(M a, M b) { return static_cast<M>(a | b); }
  static bool none(M m) { return m == 0; }
  static M allLanes() { return 0xFF; }
  // Lanes whose bit is clear take the first argument, acc, and so keep their count.
  static V countIn(V acc, M m, V one) { return _mm512_mask_add_pd(acc, m, acc, one); }
};

}  // namespace
}  // namespace assets

#include "assets/escape_kernel.hpp"

namespace assets {

void escapeRowAvx512(const double* cr, int count, double ci, int limit, std::uint8_t* steps) {
  lanes::escapeRow<Avx512>(cr, count, ci, limit, steps);
}

}  // namespace assets

MF_TARGET_POP()
