#pragma once
// The vector expansion of packed 4-bit rows, written once against a lane type
// `L`. Each picture_copy_<isa>.cpp defines L for its instruction set and
// includes this file inside a region compiled for that set, so the loop is
// instantiated once per set and nothing compiled for a wide set leaks into code
// shared with others.
//
// Each 16-byte step splits the bytes into their nibbles, interleaves them into
// 32 palette indexes in pixel order and hands them to L 16 at a time. An 8-byte
// step finishes what a 16-byte one cannot take without reading past the row.
//
// L provides: Palette (the 16 entries as the set holds them), load(palette16)
// and lookUp16(idx, palette, out), which writes the pixels of the 16 indexes in
// the bytes of idx to out.
#include <emmintrin.h>

#include <cstddef>
#include <cstdint>

// Internal to each including file: every instantiation is one set's own.
namespace forms::expand {
namespace {

// Palette indexes of the 2n pixels of n packed bytes: high nibble first.
inline void splitNibbles(__m128i v, __m128i& first, __m128i& second) {
  const __m128i low4 = _mm_set1_epi8(0x0F);
  const __m128i hi = _mm_and_si128(_mm_srli_epi16(v, 4), low4);
  const __m128i lo = _mm_and_si128(v, low4);
  first = _mm_unpacklo_epi8(hi, lo);
  second = _mm_unpackhi_epi8(hi, lo);
}

template <class L>
inline std::size_t expandRow(const std::uint8_t* packed, std::size_t bytes, const std::uint32_t* palette16,
                             std::uint32_t* out) {
  const typename L::Palette palette = L::load(palette16);
  std::size_t i = 0;
  for (; i + 16 <= bytes; i += 16) {
    __m128i first, second;
    splitNibbles(_mm_loadu_si128(reinterpret_cast<const __m128i*>(packed + i)), first, second);
    L::lookUp16(first, palette, out + 2 * i);
    L::lookUp16(second, palette, out + 2 * i + 16);
  }
  if (i + 8 <= bytes) {
    __m128i first, second;
    splitNibbles(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(packed + i)), first, second);
    L::lookUp16(first, palette, out + 2 * i);
    i += 8;
  }
  return i;
}

}  // namespace
}  // namespace forms::expand
