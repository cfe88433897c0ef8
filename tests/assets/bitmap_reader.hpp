#pragma once
// Reads generated picture files the way a viewer would, from their own header
// fields, so that tests check the files rather than the generator's helpers.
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
