#pragma once
// Reading UTF-8 one code point at a time, as the text drawer needs it.
#include <cstddef>
#include <string_view>

namespace forms::text {

// The code point that starts at s[i]; moves i past it. A malformed or cut-off
// sequence yields U+FFFD and moves past its first byte only, so every byte of
// the input is looked at and none beyond it.
char32_t nextCodePoint(std::string_view s, std::size_t& i);

}  // namespace forms::text
