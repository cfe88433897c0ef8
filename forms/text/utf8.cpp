/*
 * Decodes one code point by taking the length from the lead byte, gathering six bits from each
 * following byte and then checking the result. The caller must pass i below s.size(), and i moves
 * by at least one, so a loop over the text ends.
 */
#include "forms/text/utf8.hpp"

namespace forms::text {

char32_t nextCodePoint(std::string_view s, std::size_t& i) {
  constexpr char32_t replacement = 0xFFFD;
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned lead = byte(i);
  if (lead < 0x80) {
    ++i;
    return lead;
  }
  // `minimum` is the smallest value that needs this length: C0 AF decodes to 0x2F, below 0x80, and
  // is refused.
  int length = 0;
  char32_t cp = 0, minimum = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, cp = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, cp = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, cp = lead & 0x07, minimum = 0x10000;
  } else {
    ++i;
    return replacement;
  }
  if (i + static_cast<std::size_t>(length) > s.size()) {
    ++i;
    return replacement;
  }
  for (int k = 1; k < length; ++k) {
    const unsigned next = byte(i + static_cast<std::size_t>(k));
    if ((next & 0xC0) != 0x80) {
      ++i;
      return replacement;
    }
    // For C3 A9: (0x03 << 6) | 0x29 = 0xE9.
    cp = (cp << 6) | (next & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not characters.
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return replacement;
  }
  i += static_cast<std::size_t>(length);
  return cp;
}

}  // namespace forms::text
