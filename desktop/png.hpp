#pragma once
// A PNG file of a canvas, for the desktop's copy of the window icon. Small
// pictures only: the image data is stored, not compressed.
#include <cstdint>
#include <vector>

#include "forms/canvas.hpp"

namespace desktop {

// 8-bit RGBA; each pixel's alpha is the high byte of its 0xAARRGGBB.
std::vector<std::uint8_t> encodePng(const forms::Canvas& image);

}  // namespace desktop
