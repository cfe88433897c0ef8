// Vector expansion of packed 4-bit rows. Each 16-byte step splits the bytes
// into their nibbles, interleaves them into 32 palette indexes in pixel order
// and looks each index up with a lane permute: AVX2 permutes 8 entries, so it
// looks in both halves of the palette and picks by the index's top bit; AVX-512
// holds all 16 entries in one register. An 8-byte step finishes what a 16-byte
// one cannot take without reading past the row.
#include "forms/picture_copy_rows.hpp"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define MF_EXPAND_X86 1
#endif

namespace forms {

#if MF_EXPAND_X86
namespace {

// Palette indexes of the 2n pixels of n packed bytes: high nibble first.
__attribute__((target("avx2"))) inline void splitNibbles(__m128i v, __m128i& first, __m128i& second) {
  const __m128i low4 = _mm_set1_epi8(0x0F);
  const __m128i hi = _mm_and_si128(_mm_srli_epi16(v, 4), low4);
  const __m128i lo = _mm_and_si128(v, low4);
  first = _mm_unpacklo_epi8(hi, lo);
  second = _mm_unpackhi_epi8(hi, lo);
}

__attribute__((target("avx2"))) inline void lookUp8(__m128i idx8, __m256i palLo, __m256i palHi,
                                                    std::uint32_t* out) {
  const __m256i idx = _mm256_cvtepu8_epi32(idx8);
  const __m256 a = _mm256_castsi256_ps(_mm256_permutevar8x32_epi32(palLo, idx));
  const __m256 b = _mm256_castsi256_ps(_mm256_permutevar8x32_epi32(palHi, idx));
  const __m256 fromHigh = _mm256_castsi256_ps(_mm256_slli_epi32(idx, 28));  // index bit 3 as the sign
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_castps_si256(_mm256_blendv_ps(a, b, fromHigh)));
}

__attribute__((target("avx2"))) inline void lookUp16(__m128i idx16, __m256i palLo, __m256i palHi,
                                                     std::uint32_t* out) {
  lookUp8(idx16, palLo, palHi, out);
  lookUp8(_mm_srli_si128(idx16, 8), palLo, palHi, out + 8);
}

__attribute__((target("avx2"))) std::size_t expandAvx2(const std::uint8_t* packed, std::size_t bytes,
                                                       const std::uint32_t* palette16, std::uint32_t* out) {
  const __m256i palLo = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(palette16));
  const __m256i palHi = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(palette16 + 8));
  std::size_t i = 0;
  for (; i + 16 <= bytes; i += 16) {
    __m128i first, second;
    splitNibbles(_mm_loadu_si128(reinterpret_cast<const __m128i*>(packed + i)), first, second);
    lookUp16(first, palLo, palHi, out + 2 * i);
    lookUp16(second, palLo, palHi, out + 2 * i + 16);
  }
  if (i + 8 <= bytes) {
    __m128i first, second;
    splitNibbles(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(packed + i)), first, second);
    lookUp16(first, palLo, palHi, out + 2 * i);
    i += 8;
  }
  return i;
}

// The zero-masked forms with every lane kept: the plain ones start from an
// undefined register, which g++ 12 takes for an uninitialised read.
__attribute__((target("avx512f"))) inline void lookUp16x512(__m128i idx16, __m512i pal, std::uint32_t* out) {
  constexpr __mmask16 kAll = 0xFFFF;
  _mm512_storeu_si512(out, _mm512_maskz_permutexvar_epi32(kAll, _mm512_maskz_cvtepu8_epi32(kAll, idx16), pal));
}

__attribute__((target("avx512f,avx2"))) std::size_t expandAvx512(const std::uint8_t* packed, std::size_t bytes,
                                                                 const std::uint32_t* palette16,
                                                                 std::uint32_t* out) {
  const __m512i pal = _mm512_loadu_si512(palette16);
  std::size_t i = 0;
  for (; i + 16 <= bytes; i += 16) {
    __m128i first, second;
    splitNibbles(_mm_loadu_si128(reinterpret_cast<const __m128i*>(packed + i)), first, second);
    lookUp16x512(first, pal, out + 2 * i);
    lookUp16x512(second, pal, out + 2 * i + 16);
  }
  if (i + 8 <= bytes) {
    __m128i first, second;
    splitNibbles(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(packed + i)), first, second);
    lookUp16x512(first, pal, out + 2 * i);
    i += 8;
  }
  return i;
}

}  // namespace
#endif

bool expandIsaSupported(ExpandIsa isa) {
  switch (isa) {
    case ExpandIsa::Portable:
      return true;
#if MF_EXPAND_X86
    case ExpandIsa::Avx2:
      return __builtin_cpu_supports("avx2") != 0;
    case ExpandIsa::Avx512:
      return __builtin_cpu_supports("avx512f") != 0 && __builtin_cpu_supports("avx2") != 0;
#else
    case ExpandIsa::Avx2:
    case ExpandIsa::Avx512:
      return false;
#endif
  }
  return false;
}

ExpandIsa widestExpandIsa() {
  for (ExpandIsa isa : {ExpandIsa::Avx512, ExpandIsa::Avx2}) {
    if (expandIsaSupported(isa)) return isa;
  }
  return ExpandIsa::Portable;
}

ExpandFn expandFunction(ExpandIsa isa) {
#if MF_EXPAND_X86
  switch (isa) {
    case ExpandIsa::Portable:
      return nullptr;
    case ExpandIsa::Avx2:
      return expandAvx2;
    case ExpandIsa::Avx512:
      return expandAvx512;
  }
#else
  (void)isa;
#endif
  return nullptr;
}

}  // namespace forms
