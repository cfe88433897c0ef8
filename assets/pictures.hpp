#pragma once
// The four pictures the stored description carries, each a whole file as it
// would stand on its own: the window's icon, the short frame sheet, the overview
// map and the long frame sheet.
#include <cstdint>
#include <vector>

namespace assets {

struct Pictures {
  std::vector<std::uint8_t> icon;        // icon file, 766 bytes
  std::vector<std::uint8_t> shortSheet;  // bitmap file, 16379 x 2663, 4 bits per pixel
  std::vector<std::uint8_t> map;         // bitmap file, 401 x 299, 4 bits per pixel
  std::vector<std::uint8_t> longSheet;   // bitmap file, 16379 x 2663, 4 bits per pixel
};

// Renders all four on `threads` threads (0: every core).
Pictures renderPictures(unsigned threads = 0);

}  // namespace assets
