/*
 * Checks the bytes that assets::renderIcon() returns: first the headers and palette at fixed
 * offsets, then the picture itself. The two picture tests render the icon afresh and read it
 * through IconPixels, which turns a coordinate counted from the top left into an offset in the
 * colour or mask rows. Those offsets hold only for the 766-byte layout that the first test pins
 * down.
 */
#include <gtest/gtest.h>

#include <vector>

#include "assets/icon.hpp"
#include "assets/palette.hpp"
#include "bitmap_reader.hpp"

namespace {

using assets_test::le16;
using assets_test::le32;

struct IconPixels {
  // Keeps a reference, not a copy, so the vector has to outlive the reader.
  explicit IconPixels(const std::vector<std::uint8_t>& f) : file(f) {}
  std::uint8_t colour(int x, int y) const {
    // Rows are stored bottom up, 16 bytes each, with the left pixel of a pair in the high half:
    // (5, 30) is the low half of byte 126 + 16 + 2 = 144.
    const std::uint8_t b = file.at(126 + static_cast<std::size_t>((31 - y) * 16 + x / 2));
    return static_cast<std::uint8_t>(x % 2 == 0 ? b >> 4 : b & 0x0F);
  }
  bool transparent(int x, int y) const {
    // The mask has 4 bytes a row and its leftmost pixel in the top bit: (5, 30) is bit 2 of byte
    // 638 + 4 = 642.
    return (file.at(638 + static_cast<std::size_t>((31 - y) * 4 + x / 8)) >> (7 - x % 8) & 1) != 0;
  }
  const std::vector<std::uint8_t>& file;
};

TEST(Icon, FileLayout) {
  const std::vector<std::uint8_t> f = assets::renderIcon();
  // 22 bytes of directory, 40 of header, 64 of palette, 512 of colours and 128 of mask.
  ASSERT_EQ(f.size(), 766u);
  EXPECT_EQ(le16(f, 0), 0u);
  EXPECT_EQ(le16(f, 2), 1u);
  EXPECT_EQ(le16(f, 4), 1u);
  EXPECT_EQ(f[6], 32);
  EXPECT_EQ(f[7], 32);
  EXPECT_EQ(f[8], 16);
  EXPECT_EQ(f[9], 0);
  EXPECT_EQ(le16(f, 10), 0u);
  EXPECT_EQ(le16(f, 12), 0u);
  EXPECT_EQ(le32(f, 14), 744u);
  EXPECT_EQ(le32(f, 18), 22u);
  // The height of 64 counts the 32 colour rows and the 32 mask rows together.
  const std::uint32_t info[] = {40, 32, 64};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(le32(f, 22 + 4 * i), info[i]);
  }
  EXPECT_EQ(le16(f, 34), 1u);
  EXPECT_EQ(le16(f, 36), 4u);
  EXPECT_EQ(le32(f, 38), 0u);
  EXPECT_EQ(le32(f, 42), 640u);
  for (std::size_t at = 46; at < 62; at += 4) {
    EXPECT_EQ(le32(f, at), 0u) << "field at " << at;
  }
  EXPECT_EQ(std::vector<std::uint8_t>(f.begin() + 62, f.begin() + 126), assets_test::standardPalette());
}

TEST(Icon, TransparentExactlyWhereBlack) {
  const std::vector<std::uint8_t> f = assets::renderIcon();
  const IconPixels icon(f);
  int black = 0;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const std::uint8_t c = icon.colour(x, y);
      EXPECT_TRUE(c == assets::kBlack || c == assets::kWhite || c == assets::kMagenta) << x << "," << y;
      EXPECT_EQ(icon.transparent(x, y), c == assets::kBlack) << x << "," << y;
      black += c == assets::kBlack;
    }
  }
  // The other 271 of the 1024 pixels are the 132 of the magenta band and 139 of white lettering.
  EXPECT_EQ(black, 753);
}

TEST(Icon, BandsAndLettering) {
  const std::vector<std::uint8_t> f = assets::renderIcon();
  const IconPixels icon(f);
  // The starting bounds are inverted so that the first white pixel sets all four; a line without
  // any white would keep 32 and -1 and fail below.
  int firstTop = 32, firstBottom = -1, firstLeft = 32, firstRight = -1;
  int secondTop = 32, secondBottom = -1, secondLeft = 32, secondRight = -1;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const bool band = y >= 30 || (y >= 13 && (x < 2 || x >= 30));
      EXPECT_EQ(icon.colour(x, y) == assets::kMagenta, band) << x << "," << y;
      if (icon.colour(x, y) != assets::kWhite) {
        continue;
      }
      ASSERT_TRUE(y <= 12 || y >= 16) << "white between the lines at " << x << "," << y;
      int& top = y <= 12 ? firstTop : secondTop;
      int& bottom = y <= 12 ? firstBottom : secondBottom;
      int& left = y <= 12 ? firstLeft : secondLeft;
      int& right = y <= 12 ? firstRight : secondRight;
      top = std::min(top, y);
      bottom = std::max(bottom, y);
      left = std::min(left, x);
      right = std::max(right, x);
    }
  }
  EXPECT_EQ(firstTop, 1);
  EXPECT_EQ(firstBottom, 11);
  EXPECT_EQ(firstLeft, 0);
  EXPECT_EQ(firstRight, 31);
  EXPECT_EQ(secondTop, 17);
  EXPECT_EQ(secondBottom, 27);
  EXPECT_EQ(secondLeft, 12);
  EXPECT_EQ(secondRight, 29);
}

}  // namespace
