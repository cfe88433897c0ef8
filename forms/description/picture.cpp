// Bitmap and icon files as views: the headers are checked once, against the
// file's own length, so that every later pixel look-up stays inside the file
// without checking again. Nothing is copied or decoded.
#include "forms/description/picture.hpp"

#include <string>

#include "forms/description/byte_reader.hpp"
#include "forms/errors.hpp"

namespace forms {

namespace {

constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr int kMaxSide = 65535;

[[noreturn]] void fail(const std::string& what, std::size_t offset) { throw DescriptionError(what, offset); }

// Rows are padded to whole 32-bit words. At 4 bits per pixel, 32 pixels take 16 bytes and 33 take
// 20; at 1 bit per pixel, 48 pixels take 8 bytes, not 6.
std::size_t rowBytes(int width, int bitsPerPixel) {
  return ((static_cast<std::size_t>(width) * static_cast<std::size_t>(bitsPerPixel) + 31) / 32) * 4;
}

// What the 40-byte information header of a bitmap or an icon image says.
struct InfoHeader {
  int width = 0, height = 0;
  std::uint32_t imageSize = 0;
  std::uint32_t coloursUsed = 0;
};

// Reads the information header at `r`'s position and checks what both file kinds share.
InfoHeader readInfoHeader(ByteReader& r, const char* kind) {
  const std::string k(kind);
  // Taken before each checked read, so that an error names the field's own offset and not the one
  // after it.
  std::size_t at = r.offset();
  if (r.u32("information header size") != kInfoHeaderSize) fail(k + " information header size is not 40", at);
  InfoHeader h;
  at = r.offset();
  h.width = r.i32("width");
  if (h.width <= 0 || h.width > kMaxSide) fail(k + " width " + std::to_string(h.width) + " out of range", at);
  at = r.offset();
  h.height = r.i32("height");
  // Only the sign is checked here, because an icon's height counts image and mask together; each
  // caller applies its own upper limit.
  if (h.height <= 0) fail(k + " height must be positive (rows stored bottom-up)", at);
  at = r.offset();
  if (r.u16("planes") != 1) fail(k + " planes is not 1", at);
  at = r.offset();
  // index() unpacks two pixels from each byte, so no other depth can be accepted.
  if (r.u16("bits per pixel") != 4) fail(k + " is not 4 bits per pixel", at);
  at = r.offset();
  if (r.u32("compression") != 0) fail(k + " is compressed", at);
  h.imageSize = r.u32("image size");
  // The resolutions are read only to move on to the next field.
  r.u32("horizontal resolution");
  r.u32("vertical resolution");
  at = r.offset();
  h.coloursUsed = r.u32("colours used");
  if (h.coloursUsed > 16) fail(k + " uses more than 16 colours", at);
  r.u32("important colours");
  return h;
}

// Palette entries blue, green, red, 0 as canvas pixels; entries past the stored ones stay opaque black.
std::array<std::uint32_t, 16> readPalette(ByteReader& r, std::uint32_t coloursUsed) {
  std::array<std::uint32_t, 16> pal;
  pal.fill(0xFF000000u);
  // A count of 0 means the full 16 entries. readInfoHeader has already refused more than 16, which
  // keeps the loop inside the array.
  std::uint32_t n = coloursUsed == 0 ? 16 : coloursUsed;
  for (std::uint32_t i = 0; i < n; ++i) {
    auto e = r.bytes(4, "palette entry");
    // Stored bytes 10 20 30 00 (hex) become 0xFF302010; the fourth byte is ignored and alpha is
    // set to opaque.
    pal[i] = 0xFF000000u | (std::uint32_t{e[2]} << 16) | (std::uint32_t{e[1]} << 8) | e[0];
  }
  return pal;
}

}  // namespace

Picture Picture::fromBitmapFile(std::span<const std::uint8_t> file, std::size_t base) {
  ByteReader r(file, base);
  auto sig = r.bytes(2, "bitmap signature");
  if (sig[0] != 'B' || sig[1] != 'M') fail("bitmap signature is not BM", base);
  std::size_t at = r.offset();
  std::uint32_t fileSize = r.u32("bitmap file size");
  if (fileSize != file.size())
    fail("bitmap file size field " + std::to_string(fileSize) + " is not its length " + std::to_string(file.size()),
         at);
  r.u16("reserved");
  r.u16("reserved");
  std::size_t pixelOffsetAt = r.offset();
  std::uint32_t pixelOffset = r.u32("pixel offset");

  InfoHeader h = readInfoHeader(r, "bitmap");
  // The height field lies 22 bytes into the file: 14 of file header, then 4 each for header size
  // and width.
  if (h.height > kMaxSide) fail("bitmap height " + std::to_string(h.height) + " out of range", base + 22);

  Picture p;
  p.palette_ = readPalette(r, h.coloursUsed);
  // Pixels may not start before the end of the palette. The upper bound must be tested first, or
  // the unsigned subtraction in the row check below could wrap.
  if (pixelOffset < r.pos() || pixelOffset > file.size())
    fail("bitmap pixel offset " + std::to_string(pixelOffset) + " lies outside the pixel data", pixelOffsetAt);

  p.stride_ = rowBytes(h.width, 4);
  // Cannot overflow even 32 bits: the largest sides give 32768 bytes times 65535 rows, just under
  // 2^31.
  std::size_t rows = p.stride_ * static_cast<std::size_t>(h.height);
  if (rows > file.size() - pixelOffset) fail("bitmap pixel rows run past the end of the file", base + pixelOffset);
  // An image size of 0 is accepted as unstated; any other value must match the computed size
  // exactly.
  if (h.imageSize != 0 && h.imageSize != rows)
    fail("bitmap image size field " + std::to_string(h.imageSize) + " is not " + std::to_string(rows), base + 34);

  p.type_ = PictureType::Bitmap;
  p.width_ = h.width;
  p.height_ = h.height;
  // A raw pointer into the caller's bytes, shared by copies of the picture, so those bytes must
  // outlive them all.
  p.bottomRow_ = file.data() + pixelOffset;
  p.file_ = file;
  return p;
}

Picture Picture::fromIconFile(std::span<const std::uint8_t> file, std::size_t base) {
  ByteReader r(file, base);
  std::size_t at = r.offset();
  if (r.u16("icon reserved field") != 0) fail("icon reserved field is not 0", at);
  at = r.offset();
  if (r.u16("icon type") != 1) fail("icon type is not 1", at);
  at = r.offset();
  if (r.u16("icon image count") != 1) fail("icon does not hold exactly one image", at);
  std::size_t entryAt = r.offset();
  int dirWidth = r.u8("icon entry width");
  int dirHeight = r.u8("icon entry height");
  r.bytes(6, "icon entry");  // colours, reserved, planes, bits per pixel
  std::size_t sizeAt = r.offset();
  std::uint32_t imageSize = r.u32("icon image size");
  std::size_t offsetAt = r.offset();
  std::uint32_t imageOffset = r.u32("icon image offset");
  // The offset is checked before the size, since the next line subtracts it from the file length.
  if (imageOffset < r.pos() || imageOffset > file.size()) fail("icon image offset lies outside the file", offsetAt);
  if (imageSize > file.size() - imageOffset) fail("icon image size runs past the end of the file", sizeAt);

  // The image is read within its own entry's extent.
  ByteReader ir(file.subspan(0, imageOffset + std::size_t{imageSize}), base, imageOffset);
  std::size_t infoAt = ir.offset();
  InfoHeader h = readInfoHeader(ir, "icon");
  if (h.width > 256) fail("icon width " + std::to_string(h.width) + " out of range", infoAt + 4);
  // The stored height covers colour rows and mask rows, so a 32-pixel icon states 64. This also
  // makes icons square.
  if (h.height != 2 * h.width) fail("icon height is not twice its width (image and mask)", infoAt + 8);
  int side = h.width;
  // A directory byte cannot hold 256, so 0 stands for it.
  if ((dirWidth == 0 ? 256 : dirWidth) != side || (dirHeight == 0 ? 256 : dirHeight) != side)
    fail("icon entry size disagrees with its image", entryAt);

  Picture p;
  p.palette_ = readPalette(ir, h.coloursUsed);
  p.stride_ = rowBytes(side, 4);
  p.maskStride_ = rowBytes(side, 1);
  // Colour rows come first and mask rows follow directly, so these reads must keep their order. A
  // 32-pixel icon has 512 bytes of colour and 128 of mask.
  auto colour = ir.bytes(p.stride_ * static_cast<std::size_t>(side), "icon colour rows");
  auto mask = ir.bytes(p.maskStride_ * static_cast<std::size_t>(side), "icon mask rows");

  p.type_ = PictureType::Icon;
  p.width_ = side;
  p.height_ = side;
  p.bottomRow_ = colour.data();
  p.maskBottomRow_ = mask.data();
  p.file_ = file;
  return p;
}

const std::uint8_t* Picture::packedRow(int y) const {
  // Rows are stored bottom-up: in a picture 32 high, y = 0 is stored row 31. y is not checked
  // here.
  return bottomRow_ + static_cast<std::size_t>(height_ - 1 - y) * stride_;
}

std::uint8_t Picture::index(int x, int y) const {
  // The left pixel of each pair is in the high four bits: x = 5 reads the low half of byte 2.
  std::uint8_t b = packedRow(y)[x >> 1];
  return static_cast<std::uint8_t>((x & 1) == 0 ? b >> 4 : b & 0x0F);
}

bool Picture::transparent(int x, int y) const {
  // Only icons set a mask, so every bitmap pixel counts as opaque.
  if (maskBottomRow_ == nullptr) return false;
  const std::uint8_t* row = maskBottomRow_ + static_cast<std::size_t>(height_ - 1 - y) * maskStride_;
  // The leftmost pixel is the highest bit: x = 10 tests bit 5 of byte 1.
  return ((row[x >> 3] >> (7 - (x & 7))) & 1) != 0;
}

}  // namespace forms
