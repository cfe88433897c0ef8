// AVX-512: one register holds all 16 palette entries, so one permute looks up
// 16 indexes.
#include "forms/picture_copy_rows.hpp"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

#include "cpu/target.hpp"

MF_TARGET_PUSH("avx512f,avx2")

namespace forms {
namespace {

struct Avx512 {
  using Palette = __m512i;
  static Palette load(const std::uint32_t* palette16) { return _mm512_loadu_si512(palette16); }
  // The zero-masked forms with every lane kept: the plain ones start from an
  // undefined register, which g++ 12 takes for an uninitialised read.
  static void lookUp16(__m128i idx16, const Palette& pal, std::uint32_t* out) {
    constexpr __mmask16 kAll = 0xFFFF;
    _mm512_storeu_si512(out, _mm512_maskz_permutexvar_epi32(kAll, _mm512_maskz_cvtepu8_epi32(kAll, idx16), pal));
  }
};

}  // namespace
}  // namespace forms

#include "forms/picture_copy_kernel.hpp"

std::size_t forms::expandAvx512(const std::uint8_t* packed, std::size_t bytes, const std::uint32_t* palette16,
                         std::uint32_t* out) {
  return expand::expandRow<Avx512>(packed, bytes, palette16, out);
}

MF_TARGET_POP()
#endif
