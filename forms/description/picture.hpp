#pragma once
// A picture: a read-only view into the stored description (no copy, nothing
// decoded up front). Bitmaps are 4-bit, bottom-up, with a 40-byte information
// header; icons are one 32x32 16-colour image with its mask.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace forms {

enum class PictureType { Empty, Bitmap, Icon };

class Picture {
 public:
  // The empty picture: no image, 0 x 0.
  Picture() = default;

  // Validates a whole bitmap or icon file lying at `file`; `base` is the file's
  // byte offset in the description, used in error messages. Throws
  // DescriptionError naming the fault and its offset.
  static Picture fromBitmapFile(std::span<const std::uint8_t> file, std::size_t base);
  static Picture fromIconFile(std::span<const std::uint8_t> file, std::size_t base);

  PictureType type() const { return type_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // Palette index of the pixel at (x, y), top-left origin; x, y inside the picture.
  std::uint8_t index(int x, int y) const;
  // The 16 palette entries as canvas pixels 0xFFRRGGBB.
  const std::array<std::uint32_t, 16>& palette() const { return palette_; }
  std::uint32_t pixel(int x, int y) const { return palette_[index(x, y)]; }
  // Icons only: whether the mask marks (x, y) transparent.
  bool transparent(int x, int y) const;

  // Packed 4-bit row of the picture's row y (top-left origin), as stored.
  const std::uint8_t* packedRow(int y) const;
  std::size_t stride() const { return stride_; }
  // The whole file the picture was read from (for handing an icon to a backend).
  std::span<const std::uint8_t> file() const { return file_; }

 private:
  PictureType type_ = PictureType::Empty;
  int width_ = 0, height_ = 0;
  std::size_t stride_ = 0;
  const std::uint8_t* bottomRow_ = nullptr;  // first stored row = picture's bottom row
  const std::uint8_t* maskBottomRow_ = nullptr;
  std::size_t maskStride_ = 0;
  std::array<std::uint32_t, 16> palette_{};
  std::span<const std::uint8_t> file_;
};

// Handlers hold a picture only for the call that needs it.
using PictureRef = std::shared_ptr<const Picture>;

}  // namespace forms
