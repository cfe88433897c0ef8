/*
 * Picks one of four font files linked into the program, by family and weight, and returns a view
 * of its bytes without copying them.
 */
#include "forms/text/embedded_fonts.hpp"

extern "C" {
// Declared as arrays, so that each name stands for the address of the data itself; a pointer would
// be read out of the font's bytes.
extern const std::uint8_t mf_font_sans_regular[], mf_font_sans_regular_end[];
extern const std::uint8_t mf_font_sans_bold[], mf_font_sans_bold_end[];
extern const std::uint8_t mf_font_serif_regular[], mf_font_serif_regular_end[];
extern const std::uint8_t mf_font_serif_bold[], mf_font_serif_bold_end[];
}

namespace forms::text {

namespace {
std::span<const std::uint8_t> between(const std::uint8_t* begin, const std::uint8_t* end) {
  return {begin, static_cast<std::size_t>(end - begin)};
}
}  // namespace

std::span<const std::uint8_t> embeddedFace(Family family, bool bold) {
  if (family == Family::Serif) {
    return bold ? between(mf_font_serif_bold, mf_font_serif_bold_end)
                : between(mf_font_serif_regular, mf_font_serif_regular_end);
  }
  return bold ? between(mf_font_sans_bold, mf_font_sans_bold_end)
              : between(mf_font_sans_regular, mf_font_sans_regular_end);
}

}  // namespace forms::text
