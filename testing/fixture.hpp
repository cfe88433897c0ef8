#pragma once
// Hand-built inputs for the forms layer's tests: a little-endian byte writer, a
// tiny bitmap and icon, and a small stored window description that holds every
// value form and every structure code. Everything is written byte by byte here,
// independently of the build-time encoder, so that the reader is checked against
// the format and not against another implementation of it.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace forms::testing {

class ByteWriter {
 public:
  ByteWriter& u8(std::uint8_t v);
  ByteWriter& u16(std::uint16_t v);
  ByteWriter& u32(std::uint32_t v);
  ByteWriter& i16(std::int16_t v) { return u16(static_cast<std::uint16_t>(v)); }
  ByteWriter& i32(std::int32_t v) { return u32(static_cast<std::uint32_t>(v)); }
  ByteWriter& bytes(std::initializer_list<std::uint8_t> b);
  ByteWriter& bytes(std::span<const std::uint8_t> b);
  ByteWriter& chars(std::string_view s);  // no length, no terminator
  ByteWriter& zeros(std::size_t n);
  void patchU32(std::size_t at, std::uint32_t v);

  // Remembers the current offset under `name`.
  void mark(const std::string& name) { marks[name] = data.size(); }
  std::size_t size() const { return data.size(); }

  std::vector<std::uint8_t> data;
  std::map<std::string, std::size_t> marks;
};

// The standard 16-colour palette as canvas pixels 0xFFRRGGBB, index by index.
extern const std::uint32_t kStandardPalette[16];

// A 4-bit bottom-up bitmap file with a 40-byte information header. `rows` are
// palette indices, top row first; `coloursUsed` 0 stores all 16 entries.
std::vector<std::uint8_t> bitmapFile(const std::vector<std::vector<std::uint8_t>>& rows,
                                     std::uint32_t coloursUsed = 0);
// A one-image 4-bit icon, side x side; `rows` top row first, `mask` 1 = transparent.
std::vector<std::uint8_t> iconFile(const std::vector<std::vector<std::uint8_t>>& rows,
                                   const std::vector<std::vector<std::uint8_t>>& mask);

// The fixture's pictures: a 3 x 2 bitmap (rows {1, 2, 3} and {9, 0, 15}) and a
// 2 x 2 icon (rows {13, 15} and {0, 13}, the black pixel transparent).
std::vector<std::uint8_t> tinyBitmap();
std::vector<std::uint8_t> tinyIcon();

// A small description, in stored order (index: name, kind, container):
//   0 Zelvar window;       1 Picture1 picture box (window), container of
//   2 Label1, 3 Label2;    4 Frame1 (window), container of 5 Option1, 6 Option2;
//   7 Picture2 hidden, long geometry; 8 cmdStart; 9 Shape1; 10 Shape2.
// Codes: window 01; Picture1 01; Label1 03; Label2 02 03; Frame1 01; Option1 03;
// Option2 02 03; Picture2 03; cmdStart 03; Shape1 03; Shape2 02 04.
// Marks: "count", "length", "rec<i>" (size field), "rec<i>.index", "rec<i>.name"
// (name terminator), "rec<i>.kind", "rec<i>.op<hex>" (opcode byte, e.g.
// "rec0.op23"), "rec<i>.end" (end byte), "rec<i>.codes" (first structure code),
// "icon", "bitmap" (first byte of each file), "endcode".
struct Fixture {
  std::vector<std::uint8_t> block;
  std::map<std::string, std::size_t> at;
};
Fixture makeFixture();

// Rewrites the header's length field after a test has changed the block's size.
void fixLengthField(std::vector<std::uint8_t>& block);

}  // namespace forms::testing
