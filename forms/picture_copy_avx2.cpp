// AVX2: a lane permute looks up 8 palette entries, so each index is looked up
// in both halves of the palette and the index's top bit picks the half.
#include "forms/picture_copy_rows.hpp"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

#include "cpu/target.hpp"

MF_TARGET_PUSH("avx2")

namespace forms {
namespace {

struct Avx2 {
  struct Palette {
    __m256i low, high;  // entries 0 to 7 and 8 to 15
  };
  static Palette load(const std::uint32_t* palette16) {
    return {_mm256_loadu_si256(reinterpret_cast<const __m256i*>(palette16)),
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(palette16 + 8))};
  }
  static void lookUp8(__m128i idx8, const Palette& pal, std::uint32_t* out) {
    const __m256i idx = _mm256_cvtepu8_epi32(idx8);
    const __m256 a = _mm256_castsi256_ps(_mm256_permutevar8x32_epi32(pal.low, idx));
    const __m256 b = _mm256_castsi256_ps(_mm256_permutevar8x32_epi32(pal.high, idx));
    const __m256 fromHigh = _mm256_castsi256_ps(_mm256_slli_epi32(idx, 28));  // index bit 3 as the sign
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_castps_si256(_mm256_blendv_ps(a, b, fromHigh)));
  }
  static void lookUp16(__m128i idx16, const Palette& pal, std::uint32_t* out) {
    lookUp8(idx16, pal, out);
    lookUp8(_mm_srli_si128(idx16, 8), pal, out + 8);
  }
};

}  // namespace
}  // namespace forms

#include "forms/picture_copy_kernel.hpp"

std::size_t forms::expandAvx2(const std::uint8_t* packed, std::size_t bytes, const std::uint32_t* palette16,
                         std::uint32_t* out) {
  return expand::expandRow<Avx2>(packed, bytes, palette16, out);
}

MF_TARGET_POP()
#endif
