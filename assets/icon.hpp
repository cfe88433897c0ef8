#pragma once
// The window's icon file: one 32 × 32 image in 16 colours with its mask.
// White lettering "FRAC" over "TAL", magenta bands down both sides from row 13
// and across the bottom, and the rest black and transparent.
#include <cstdint>
#include <vector>

#include "assets/raster.hpp"

namespace assets {

inline constexpr int kIconSize = 32;

IndexImage iconImage();

// The icon file of an image; black pixels are the transparent ones.
std::vector<std::uint8_t> iconFile(const IndexImage& image);

std::vector<std::uint8_t> renderIcon();

}  // namespace assets
