// Writes the fuzzers' starting inputs: the tests' hand-built description and
// pictures, and, given the generated block, pieces of it small enough to fuzz:
// its header and first records as stored, the whole block with every picture
// cut down to a few rows (so that it still reads), and the headers of its
// pictures, both as stored and cut down to a valid small picture.
//
//   make_seeds OUTDIR [DESCRIPTION_BIN]
// writes OUTDIR/description/*, OUTDIR/picture/* and OUTDIR/picture_copy/* (each
// picture seed behind a few sets of copy parameters).
#include <algorithm>
#include <cstring>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "forms/description/description.hpp"
#include "forms/errors.hpp"
#include "forms/description/picture.hpp"
#include "fuzz/exercise.hpp"
#include "testing/fixture.hpp"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kBitmapHeader = 118;  // file header, information header, 16-entry palette
constexpr int kCutWidth = 48;
constexpr int kCutHeight = 6;
constexpr std::size_t kHeadRecords = 4;  // the window's record and the first controls'

void write(const fs::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

Bytes readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::uint32_t getU32(const Bytes& b, std::size_t at) {
  return std::uint32_t{b[at]} | std::uint32_t{b[at + 1]} << 8 | std::uint32_t{b[at + 2]} << 16 |
         std::uint32_t{b[at + 3]} << 24;
}
void putU32(Bytes& b, std::size_t at, std::uint32_t v) {
  for (std::size_t i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A bitmap file cut to its top-left kCutWidth x kCutHeight pixels, with its own
// header and palette and every size field rewritten to agree.
Bytes cutBitmap(std::span<const std::uint8_t> file) {
  forms::Picture pic = forms::Picture::fromBitmapFile(file, 0);
  int w = std::min(pic.width(), kCutWidth);
  int h = std::min(pic.height(), kCutHeight);
  std::size_t stride = (static_cast<std::size_t>(w) * 4 + 31) / 32 * 4;
  Bytes out(file.begin(), file.begin() + kBitmapHeader);
  for (int y = h - 1; y >= 0; --y) {  // bottom-up
    Bytes row(pic.packedRow(y), pic.packedRow(y) + stride);
    if (w % 2 == 1) row[static_cast<std::size_t>(w / 2)] &= 0xF0;
    std::fill(row.begin() + (w + 1) / 2, row.end(), std::uint8_t{0});
    out.insert(out.end(), row.begin(), row.end());
  }
  putU32(out, 2, static_cast<std::uint32_t>(out.size()));
  putU32(out, 18, static_cast<std::uint32_t>(w));
  putU32(out, 22, static_cast<std::uint32_t>(h));
  putU32(out, 34, static_cast<std::uint32_t>(stride * static_cast<std::size_t>(h)));
  return out;
}

// The block with each bitmap replaced by its cut-down copy; the picture values'
// lengths, the records' sizes and the header's length field follow.
Bytes shrinkBlock(const Bytes& block, const forms::Description& d) {
  Bytes out;
  std::size_t copied = 0;  // bytes of `block` written out so far
  std::size_t shift = 0;   // bytes removed so far
  for (const forms::Record& rec : d.records) {
    for (const forms::Property& p : rec.props) {
      const auto* pic = std::get_if<forms::PictureValue>(&p.value);
      if (pic == nullptr || rec.kind == forms::format::Kind::Window) continue;
      Bytes cut = cutBitmap(pic->file);
      out.insert(out.end(), block.begin() + static_cast<std::ptrdiff_t>(copied),
                 block.begin() + static_cast<std::ptrdiff_t>(pic->offset));
      std::size_t valueAt = out.size() - 12;
      putU32(out, valueAt, static_cast<std::uint32_t>(cut.size() + 8));
      putU32(out, valueAt + 8, static_cast<std::uint32_t>(cut.size()));
      out.insert(out.end(), cut.begin(), cut.end());
      std::size_t removed = pic->file.size() - cut.size();
      std::size_t sizeAt = rec.offset - shift;  // the record's size field, already written out
      putU32(out, sizeAt, static_cast<std::uint32_t>(getU32(out, sizeAt) - removed));
      shift += removed;
      copied = pic->offset + pic->file.size();
    }
  }
  out.insert(out.end(), block.begin() + static_cast<std::ptrdiff_t>(copied), block.end());
  putU32(out, forms::format::kLengthFieldOffset,
         static_cast<std::uint32_t>(out.size() - forms::format::kLengthFieldOffset));
  return out;
}

// The copy parameters of exerciseCopy, in its order.
struct CopyParams {
  std::uint8_t width, height, flags, pen;
  float dstX, dstY;
  std::int16_t dstW, dstH, srcX, srcY, srcW, srcH;
  float dotX, dotY;
  std::int32_t colour;
};

Bytes copyInput(const CopyParams& c, const Bytes& file) {
  forms::testing::ByteWriter w;
  w.u8(c.width).u8(c.height).u8(c.flags).u8(c.pen);
  auto f32 = [&](float v) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    w.u32(bits);
  };
  f32(c.dstX);
  f32(c.dstY);
  w.i16(c.dstW).i16(c.dstH).i16(c.srcX).i16(c.srcY).i16(c.srcW).i16(c.srcH);
  f32(c.dotX);
  f32(c.dotY);
  w.i32(c.colour);
  if (w.size() != forms::fuzzing::kCopyHeader) throw std::runtime_error("copy parameters out of step with the fuzzer");
  w.bytes(file);
  return w.data;
}

// Each picture seed behind a whole copy with every default, a part copied
// partly off the box in twips, and a copy over the box's own picture.
void copySeeds(const fs::path& outDir) {
  const CopyParams params[] = {
      {40, 30, 0x07, 5, 0, 0, 0, 0, 0, 0, 0, 0, 5, 5, 0x0000FF},
      {20, 10, 0x28, 3, -30, -15, 20, 10, 15, 15, 300, 150, 60, 30, 0x00FF00},
      {10, 10, 0x40, 1, 6, 3, 8, 8, 1, 0, 8, 8, 9.5f, 9.5f, 0xFFFFFF},
  };
  for (const auto& e : fs::directory_iterator(outDir / "picture")) {
    const Bytes file = readFile(e.path());
    int k = 0;
    for (const CopyParams& c : params)
      write(outDir / "picture_copy" / (e.path().stem().string() + "_" + std::to_string(k++) + ".bin"),
            copyInput(c, file));
  }
}

void realSeeds(const fs::path& outDir, const fs::path& blockPath) {
  Bytes block = readFile(blockPath);
  forms::Description d = forms::readDescription(block);

  // The header and the first records as stored: a prefix that the reader
  // follows until it runs out.
  std::size_t headEnd = d.records.size() > kHeadRecords ? d.records[kHeadRecords].offset : block.size();
  for (const forms::Record& rec : d.records)
    for (const forms::Property& p : rec.props)
      if (const auto* pic = std::get_if<forms::PictureValue>(&p.value); pic != nullptr && pic->file.size() > 4096)
        headEnd = std::min(headEnd, pic->offset + kBitmapHeader);
  write(outDir / "description" / "real_head.bin", Bytes(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(headEnd)));

  Bytes shrunk = shrinkBlock(block, d);
  forms::readDescription(shrunk);  // the cut-down block must still read
  write(outDir / "description" / "real_shrunk.bin", shrunk);

  int n = 0;
  for (const forms::Record& rec : d.records) {
    for (const forms::Property& p : rec.props) {
      const auto* pic = std::get_if<forms::PictureValue>(&p.value);
      if (pic == nullptr) continue;
      std::string stem = "real_" + rec.name + "_" + std::to_string(n++);
      if (rec.kind == forms::format::Kind::Window) {
        write(outDir / "picture" / (stem + "_icon.bin"), Bytes(pic->file.begin(), pic->file.end()));
        continue;
      }
      std::size_t head = std::min(pic->file.size(), kBitmapHeader + 64);
      write(outDir / "picture" / (stem + "_header.bin"), Bytes(pic->file.begin(), pic->file.begin() + static_cast<std::ptrdiff_t>(head)));
      write(outDir / "picture" / (stem + "_cut.bin"), cutBitmap(pic->file));
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: %s OUTDIR [DESCRIPTION_BIN]\n", argv[0]);
    return 2;
  }
  try {
    fs::path outDir = argv[1];
    fs::create_directories(outDir / "description");
    fs::create_directories(outDir / "picture");
    fs::create_directories(outDir / "picture_copy");
    namespace t = forms::testing;
    write(outDir / "description" / "fixture.bin", t::makeFixture().block);
    write(outDir / "picture" / "tiny_bitmap.bin", t::tinyBitmap());
    write(outDir / "picture" / "tiny_icon.bin", t::tinyIcon());
    write(outDir / "picture" / "odd_bitmap.bin", t::bitmapFile({{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}, {11, 12, 13, 14, 15}}, 15));
    if (argc == 3) realSeeds(outDir, argv[2]);
    copySeeds(outDir);
  } catch (const forms::DescriptionError& e) {
    std::fprintf(stderr, "make_seeds: %s (byte %zu)\n", e.what(), e.offset());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_seeds: %s\n", e.what());
    return 1;
  }
  return 0;
}
