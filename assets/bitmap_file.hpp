#pragma once
// 4-bit device-independent bitmap files: 14-byte file header, 40-byte
// information header, the palette, then the rows bottom-up, each padded to
// four bytes with zero bits.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace assets {

inline constexpr int kBitmapPixelOffset = 118;

// Bytes of one stored row of a 4-bit picture `width` pixels wide.
constexpr std::size_t bitmapRowBytes(int width) {
  return static_cast<std::size_t>((width * 4 + 31) / 32 * 4);
}

// The whole file with its headers written and every pixel byte 0.
std::vector<std::uint8_t> newBitmapFile(int width, int height);

// Byte offset in the file of the byte holding pixel (x, y), top-left origin;
// an even x is the byte's high nibble.
inline std::size_t bitmapByte(int width, int height, int x, int y) {
  return kBitmapPixelOffset + static_cast<std::size_t>(height - 1 - y) * bitmapRowBytes(width) +
         static_cast<std::size_t>(x / 2);
}

// Packs `width` palette indices into 4-bit pixels, left pixel in the high nibble;
// an odd width leaves the last byte's low nibble 0.
void packPixels(const std::uint8_t* indices, int width, std::uint8_t* out);

// A bitmap file of a picture held as one palette index per pixel, top row first.
std::vector<std::uint8_t> bitmapFile(const std::uint8_t* indices, int width, int height);

}  // namespace assets
