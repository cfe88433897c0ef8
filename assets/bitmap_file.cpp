/*
 * Builds 4-bit bitmap files in memory: newBitmapFile sizes the buffer and writes the headers, then
 * bitmapFile packs each row into the place bitmapByte gives it.
 */
#include "assets/bitmap_file.hpp"

#include "assets/little_endian.hpp"
#include "assets/palette.hpp"

namespace assets {

std::vector<std::uint8_t> newBitmapFile(int width, int height) {
  const std::size_t rows = bitmapRowBytes(width) * static_cast<std::size_t>(height);
  // The zero fill also supplies the header fields not set below and the padding at the row ends.
  std::vector<std::uint8_t> file(kBitmapPixelOffset + rows, 0);
  std::uint8_t* p = file.data();
  p[0] = 'B';
  p[1] = 'M';
  put32(p + 2, static_cast<std::uint32_t>(file.size()));
  put32(p + 10, kBitmapPixelOffset);
  put32(p + 14, 40);
  put32(p + 18, static_cast<std::uint32_t>(width));
  // A positive height declares the rows bottom-up, the order bitmapByte assumes.
  put32(p + 22, static_cast<std::uint32_t>(height));
  put16(p + 26, 1);
  put16(p + 28, 4);
  put32(p + 34, static_cast<std::uint32_t>(rows));
  writePalette(p + 54);
  return file;
}

// Indices must be below 16: a larger right-hand one would spill into its neighbour's nibble.
void packPixels(const std::uint8_t* indices, int width, std::uint8_t* out) {
  for (int x = 0; x + 1 < width; x += 2) {
    *out++ = static_cast<std::uint8_t>(indices[x] << 4 | indices[x + 1]);
  }
  if (width % 2 != 0) {
    *out = static_cast<std::uint8_t>(indices[width - 1] << 4);
  }
}

std::vector<std::uint8_t> bitmapFile(const std::uint8_t* indices, int width, int height) {
  std::vector<std::uint8_t> file = newBitmapFile(width, height);
  for (int y = 0; y < height; ++y) {
    packPixels(indices + static_cast<std::size_t>(y) * static_cast<std::size_t>(width), width,
               file.data() + bitmapByte(width, height, 0, y));
  }
  return file;
}

}  // namespace assets
