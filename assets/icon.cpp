/*
 * Draws two lines of white letters on black with a magenta edge, then stores the picture as an
 * icon file holding one 16-colour image. iconImage makes the pixels, and iconFile adds the
 * headers, the palette and a mask derived from the black pixels.
 */
#include "assets/icon.hpp"

#include <array>

#include "assets/bitmap_file.hpp"
#include "assets/little_endian.hpp"
#include "assets/palette.hpp"

namespace assets {

namespace {

using Letter = std::array<std::string_view, 11>;

constexpr Letter kF{"#####", "#....", "#....", "#....", "#....", "###..",
                    "#....", "#....", "#....", "#....", "#...."};
constexpr Letter kR{"####.", "#...#", "#...#", "#...#", "####.", "#.#..",
                    "#..#.", "#...#", "#...#", "#...#", "#...#"};
constexpr Letter kA{"..#..", ".#.#.", ".#.#.", "#...#", "#...#", "#####",
                    "#...#", "#...#", "#...#", "#...#", "#...#"};
constexpr Letter kC{".###.", "#...#", "#....", "#....", "#....", "#....",
                    "#....", "#....", "#....", "#...#", ".###."};
constexpr Letter kT{"#####", "..#..", "..#..", "..#..", "..#..", "..#..",
                    "..#..", "..#..", "..#..", "..#..", "..#.."};
// Six columns wide where the other letters have five, so from column 24 it ends at 29.
constexpr Letter kL{"#.....", "#.....", "#.....", "#.....", "#.....", "#.....",
                    "#.....", "#.....", "#.....", "#.....", "######"};

// Information header, palette, 32 colour rows of 16 bytes and 32 mask rows of 4 bytes.
constexpr int kImageBytes = 40 + kPaletteBytes + 512 + 128;  // 744
// The image follows a 6-byte file header and one 16-byte directory entry.
constexpr int kImageOffset = 22;

}  // namespace

IndexImage iconImage() {
  IndexImage icon(kIconSize, kIconSize, kBlack);
  // First line across the whole width, second line in columns 12 to 29.
  drawGlyph(icon, kF, 0, 1, kWhite);
  drawGlyph(icon, kR, 9, 1, kWhite);
  drawGlyph(icon, kA, 18, 1, kWhite);
  drawGlyph(icon, kC, 27, 1, kWhite);
  drawGlyph(icon, kT, 12, 17, kWhite);
  drawGlyph(icon, kA, 18, 17, kWhite);
  drawGlyph(icon, kL, 24, 17, kWhite);
  // The sides start below the first line of letters, which touches both edges; starting higher
  // would paint over the F and the C.
  for (int y = 13; y < kIconSize; ++y) {
    for (int x : {0, 1, kIconSize - 2, kIconSize - 1}) {
      icon.set(x, y, kMagenta);
    }
  }
  for (int y = kIconSize - 2; y < kIconSize; ++y) {
    for (int x = 0; x < kIconSize; ++x) {
      icon.set(x, y, kMagenta);
    }
  }
  return icon;
}

// The image must measure kIconSize each way, since the offsets are fixed for that size.
std::vector<std::uint8_t> iconFile(const IndexImage& image) {
  std::vector<std::uint8_t> file(kImageOffset + kImageBytes, 0);
  std::uint8_t* p = file.data();
  put16(p + 2, 1);  // an icon
  put16(p + 4, 1);  // one image
  p[6] = kIconSize;
  p[7] = kIconSize;
  p[8] = 16;
  put32(p + 14, kImageBytes);
  put32(p + 18, kImageOffset);

  std::uint8_t* info = p + kImageOffset;
  put32(info, 40);
  put32(info + 4, kIconSize);
  put32(info + 8, 2 * kIconSize);  // the colour image and the mask
  put16(info + 12, 1);
  put16(info + 14, 4);
  put32(info + 20, 512 + 128);
  writePalette(info + 40);

  std::uint8_t* colour = info + 40 + kPaletteBytes;
  std::uint8_t* mask = colour + 512;
  for (int y = 0; y < kIconSize; ++y) {
    const int stored = kIconSize - 1 - y;  // bottom row first
    packPixels(image.data() + y * kIconSize, kIconSize, colour + stored * 16);
    for (int x = 0; x < kIconSize; ++x) {
      // A set mask bit makes the pixel transparent, so the black background lets the screen show
      // through. The leftmost pixel is the top bit: x = 10 sets 0x20 in byte 1 of its row.
      if (image.at(x, y) == kBlack) {
        mask[stored * 4 + x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
      }
    }
  }
  return file;
}

std::vector<std::uint8_t> renderIcon() { return iconFile(iconImage()); }

}  // namespace assets
