#pragma once
// The faces carried inside the program (embedded_fonts.S).
#include <cstdint>
#include <span>

namespace forms::text {

enum class Family : std::uint8_t { Sans, Serif };

// The whole font file of a face, as the build embedded it.
std::span<const std::uint8_t> embeddedFace(Family family, bool bold);

}  // namespace forms::text
