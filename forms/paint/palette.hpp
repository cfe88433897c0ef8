#pragma once
// The shades of the look, by role. Control painters take every colour they do
// not read from the control itself from here.
#include <cstdint>

#include "forms/canvas.hpp"

namespace forms::paint {

struct Palette {
  std::uint32_t highlight;    // the lit edge of a bevel, the lit half of an etched line
  std::uint32_t light;        // the inner lit edge of a bevel
  std::uint32_t shadow;       // the inner shaded edge, the dark half of an etched line
  std::uint32_t darkShadow;   // the outer shaded edge
  std::uint32_t buttonFace;   // the ground of a command button
  std::uint32_t buttonText;   // a command button's caption
  std::uint32_t well;         // the inside of an option button's circle
  std::uint32_t mark;         // the dot of a selected option button
  std::uint32_t focus;        // the dotted focus rectangle
};

// The classic grey desktop: light grey buttons with black captions.
inline constexpr Palette kPalette{
    .highlight = pixelFromColour(0x00FFFFFF),
    .light = pixelFromColour(0x00C0C0C0),
    .shadow = pixelFromColour(0x00808080),
    .darkShadow = pixelFromColour(0x00000000),
    .buttonFace = pixelFromColour(0x00C0C0C0),
    .buttonText = pixelFromColour(0x00000000),
    .well = pixelFromColour(0x00FFFFFF),
    .mark = pixelFromColour(0x00000000),
    .focus = pixelFromColour(0x00000000),
};

}  // namespace forms::paint
