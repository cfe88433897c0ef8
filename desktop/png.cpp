/*
 * Encodes a canvas as a PNG in memory. encodePng lays the pixels out as rows of RGBA bytes,
 * zlibStored wraps those in a zlib stream, and chunk frames each part with its length and
 * checksum. The parts must go out as header, image data, end.
 */
#include "desktop/png.hpp"

#include <array>
#include <string_view>

namespace desktop {

namespace {

// Entry n is byte n after eight steps of the reflected CRC-32, so chunk can take a whole byte per
// lookup. Entry 128 shifts down to 1 in seven steps, and the eighth makes it 0xEDB88320.
constexpr std::array<std::uint32_t, 256> crcTable() {
  std::array<std::uint32_t, 256> t{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    t[n] = c;
  }
  return t;
}
constexpr auto kCrc = crcTable();

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void chunk(std::vector<std::uint8_t>& out, std::string_view type, const std::vector<std::uint8_t>& data) {
  put32(out, static_cast<std::uint32_t>(data.size()));
  // The CRC covers the type and the data but not the length, so it starts after the length just
  // written.
  const std::size_t start = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = start; i < out.size(); ++i) crc = kCrc[(crc ^ out[i]) & 0xFF] ^ (crc >> 8);
  put32(out, crc ^ 0xFFFFFFFFu);
}

// A zlib stream of stored deflate blocks.
std::vector<std::uint8_t> zlibStored(const std::vector<std::uint8_t>& raw) {
  std::vector<std::uint8_t> z{0x78, 0x01};
  std::size_t at = 0;
  // A stored block's length has 16 bits: 70000 bytes become blocks of 65535 and 4465. The body
  // runs once even for empty input, as the stream needs a block marked last.
  do {
    const std::size_t n = std::min<std::size_t>(raw.size() - at, 65535);
    const bool last = at + n == raw.size();
    z.push_back(last ? 1 : 0);
    // The block's length, low byte first, then its complement, unlike the big-endian numbers
    // elsewhere in the file.
    z.push_back(static_cast<std::uint8_t>(n & 0xFF));
    z.push_back(static_cast<std::uint8_t>(n >> 8));
    z.push_back(static_cast<std::uint8_t>(~n & 0xFF));
    z.push_back(static_cast<std::uint8_t>((~n >> 8) & 0xFF));
    z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at), raw.begin() + static_cast<std::ptrdiff_t>(at + n));
    at += n;
  } while (at < raw.size());
  // Adler-32 of the uncompressed bytes, which ends a zlib stream; the modulus keeps both sums
  // within 16 bits.
  std::uint32_t a = 1, b = 0;
  for (const std::uint8_t byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  put32(z, (b << 16) | a);
  return z;
}

}  // namespace

std::vector<std::uint8_t> encodePng(const forms::Canvas& image) {
  std::vector<std::uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  put32(header, static_cast<std::uint32_t>(image.width()));
  put32(header, static_cast<std::uint32_t>(image.height()));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter choice, no interlace
  chunk(out, "IHDR", header);

  std::vector<std::uint8_t> raw;
  raw.reserve(static_cast<std::size_t>(image.height()) * (1 + 4 * static_cast<std::size_t>(image.width())));
  for (int y = 0; y < image.height(); ++y) {
    raw.push_back(0);  // no filter
    for (int x = 0; x < image.width(); ++x) {
      const std::uint32_t p = image.at(x, y);
      // Alpha moves from first to last: 0x80102030 is written as 10 20 30 80.
      raw.insert(raw.end(), {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                             static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 24)});
    }
  }
  chunk(out, "IDAT", zlibStored(raw));
  chunk(out, "IEND", {});
  return out;
}

}  // namespace desktop
