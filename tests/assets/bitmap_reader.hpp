#pragma once
// Reads generated picture files the way a viewer would, from their own header
// fields, so that tests check the files rather than the generator's helpers.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace assets_test {

inline std::uint32_t le32(const std::vector<std::uint8_t>& f, std::size_t at) {
  return static_cast<std::uint32_t>(f.at(at) | f.at(at + 1) << 8 | f.at(at + 2) << 16 |
                                    f.at(at + 3) << 24);
}

inline std::uint16_t le16(const std::vector<std::uint8_t>& f, std::size_t at) {
  return static_cast<std::uint16_t>(f.at(at) | f.at(at + 1) << 8);
}

// The standard 16-colour palette as files store it: blue, green, red, 0.
inline std::vector<std::uint8_t> standardPalette() {
  return {0,   0,   0,   0, 0,   0,   128, 0, 0,   128, 0,   0, 0,   128, 128, 0,
          128, 0,   0,   0, 128, 0,   128, 0, 128, 128, 0,   0, 128, 128, 128, 0,
          192, 192, 192, 0, 0,   0,   255, 0, 0,   255, 0,   0, 0,   255, 255, 0,
          255, 0,   0,   0, 255, 0,   255, 0, 255, 255, 0,   0, 255, 255, 255, 0};
}

// The 118 bytes of headers and palette of a 4-bit bitmap file.
inline void expectBitmapHeader(const std::vector<std::uint8_t>& f, std::uint32_t width,
                               std::uint32_t height, std::uint32_t rowBytes) {
  ASSERT_GE(f.size(), 118u);
  EXPECT_EQ(f[0], 0x42);
  EXPECT_EQ(f[1], 0x4D);
  EXPECT_EQ(le32(f, 2), f.size());
  EXPECT_EQ(f.size(), 118u + rowBytes);
  EXPECT_EQ(le32(f, 6), 0u);
  EXPECT_EQ(le32(f, 10), 118u);
  EXPECT_EQ(le32(f, 14), 40u);
  EXPECT_EQ(le32(f, 18), width);
  EXPECT_EQ(le32(f, 22), height);
  EXPECT_EQ(le16(f, 26), 1u);
  EXPECT_EQ(le16(f, 28), 4u);
  EXPECT_EQ(le32(f, 30), 0u);
  EXPECT_EQ(le32(f, 34), rowBytes);
  for (std::size_t at = 38; at < 54; at += 4) {
    EXPECT_EQ(le32(f, at), 0u) << "field at " << at;
  }
  EXPECT_EQ(std::vector<std::uint8_t>(f.begin() + 54, f.begin() + 118), standardPalette());
}

// A 4-bit bottom-up bitmap file.
class BitmapReader {
 public:
  explicit BitmapReader(const std::vector<std::uint8_t>& file)
      : file_(file),
        offset_(le32(file, 10)),
        width_(static_cast<int>(le32(file, 18))),
        height_(static_cast<int>(le32(file, 22))),
        stride_(static_cast<std::size_t>((width_ * 4 + 31) / 32 * 4)) {}

  int width() const { return width_; }
  int height() const { return height_; }
  std::size_t stride() const { return stride_; }

  // Start of the stored row that holds picture row y (top-left origin).
  std::size_t rowStart(int y) const {
    return offset_ + static_cast<std::size_t>(height_ - 1 - y) * stride_;
  }

  std::uint8_t at(int x, int y) const {
    const std::uint8_t b = file_.at(rowStart(y) + static_cast<std::size_t>(x / 2));
    return static_cast<std::uint8_t>(x % 2 == 0 ? b >> 4 : b & 0x0F);
  }

 private:
  const std::vector<std::uint8_t>& file_;
  std::size_t offset_;
  int width_, height_;
  std::size_t stride_;
};

}  // namespace assets_test
