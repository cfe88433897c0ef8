/*
 * Builds test bitmaps, icons and one complete window description in memory. Values pass through a
 * chained little-endian writer into one growing byte vector, and named marks record the offsets at
 * which fields begin. Sizes that depend on later bytes are first written as zero and patched in
 * place once those bytes exist, so the recorded offsets stay valid. The picture builders share the
 * palette, header and row-packing helpers, and their finished files are embedded in the
 * description's records. A record must be closed before the next is begun, and the block's own
 * length is filled in last.
 */
#include "testing/fixture.hpp"

#include <cstdio>

namespace forms::testing {

ByteWriter& ByteWriter::u8(std::uint8_t v) {
  data.push_back(v);
  return *this;
}
// Low byte first: 0x1234 goes out as 34 12.
ByteWriter& ByteWriter::u16(std::uint16_t v) {
  data.push_back(static_cast<std::uint8_t>(v));
  data.push_back(static_cast<std::uint8_t>(v >> 8));
  return *this;
}
ByteWriter& ByteWriter::u32(std::uint32_t v) {
  for (int i = 0; i < 4; ++i) data.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  return *this;
}
ByteWriter& ByteWriter::bytes(std::initializer_list<std::uint8_t> b) {
  data.insert(data.end(), b.begin(), b.end());
  return *this;
}
ByteWriter& ByteWriter::bytes(std::span<const std::uint8_t> b) {
  // The span must not view this writer's own data, because the insertion may reallocate it.
  data.insert(data.end(), b.begin(), b.end());
  return *this;
}
ByteWriter& ByteWriter::chars(std::string_view s) {
  // The cast keeps bytes above 0x7F, such as 0xC0 in a code-page caption, unchanged whether char
  // is signed or not.
  for (char c : s) data.push_back(static_cast<std::uint8_t>(c));
  return *this;
}
ByteWriter& ByteWriter::zeros(std::size_t n) {
  data.insert(data.end(), n, 0);
  return *this;
}
// Overwrites four bytes that were already written and does not grow the data, so `at` + 4 must not
// exceed size().
void ByteWriter::patchU32(std::size_t at, std::uint32_t v) {
  for (std::size_t i = 0; i < 4; ++i) data[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// The header's extern declaration gives this const array external linkage, so tests can compare
// pixels with it.
const std::uint32_t kStandardPalette[16] = {
    0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080, 0xFF008080, 0xFF808080,
    0xFFC0C0C0, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00, 0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF,
};

namespace {

// Stores entries as blue, green, red, zero: index 1, 0xFF800000, becomes 00 00 80 00. `entries`
// must not exceed 16, the table's length.
void palette(ByteWriter& w, std::uint32_t entries) {
  for (std::uint32_t i = 0; i < entries; ++i) {
    std::uint32_t p = kStandardPalette[i];
    w.bytes({static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 8), static_cast<std::uint8_t>(p >> 16), 0});
  }
}

// Bytes per row, rounded up to whole 32-bit words: 3 pixels of 4 bits are 12 bits and take 4
// bytes, 9 pixels are 36 bits and take 8.
std::size_t stride(std::size_t width, std::size_t bits) { return (width * bits + 31) / 32 * 4; }

// Rows bottom-up, left pixel in the high bits, padded with zero bits to 4 bytes.
void packedRows(ByteWriter& w, const std::vector<std::vector<std::uint8_t>>& rows, std::size_t bits) {
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
    std::vector<std::uint8_t> out(stride(row->size(), bits), 0);
    for (std::size_t x = 0; x < row->size(); ++x) {
      std::size_t bit = x * bits;
      // At 4 bits the shift is 4 for even x and 0 for odd x, so {1, 2, 3} packs to 12 30 00 00. A
      // value wider than `bits` would spill into its neighbour.
      out[bit / 8] |= static_cast<std::uint8_t>((*row)[x] << (8 - bits - bit % 8));
    }
    w.bytes(out);
  }
}

void infoHeader(ByteWriter& w, std::int32_t width, std::int32_t height, std::uint32_t imageSize,
                std::uint32_t coloursUsed) {
  w.u32(40).i32(width).i32(height).u16(1).u16(4).u32(0).u32(imageSize).u32(0).u32(0).u32(coloursUsed).u32(0);
}

}  // namespace

std::vector<std::uint8_t> bitmapFile(const std::vector<std::vector<std::uint8_t>>& rows, std::uint32_t coloursUsed) {
  // The first row sets the width for the header, so `rows` must not be empty and the rows must be
  // equally long.
  auto width = rows.front().size();
  std::uint32_t entries = coloursUsed == 0 ? 16 : coloursUsed;
  auto pixelBytes = static_cast<std::uint32_t>(stride(width, 4) * rows.size());
  // The pixels follow the file header, information header and stored palette: 118 with 16 entries,
  // 114 with 15.
  std::uint32_t offset = 14 + 40 + 4 * entries;
  ByteWriter w;
  w.chars("BM").u32(offset + pixelBytes).u16(0).u16(0).u32(offset);
  infoHeader(w, static_cast<std::int32_t>(width), static_cast<std::int32_t>(rows.size()), pixelBytes, coloursUsed);
  palette(w, entries);
  packedRows(w, rows, 4);
  return w.data;
}

std::vector<std::uint8_t> iconFile(const std::vector<std::vector<std::uint8_t>>& rows,
                                   const std::vector<std::vector<std::uint8_t>>& mask) {
  // The side is taken from the row count alone, so `rows` and `mask` must both be square and of
  // the same size.
  auto side = rows.size();
  auto colourBytes = static_cast<std::uint32_t>(stride(side, 4) * side);
  auto maskBytes = static_cast<std::uint32_t>(stride(side, 1) * side);
  std::uint32_t imageSize = 40 + 64 + colourBytes + maskBytes;
  ByteWriter w;
  w.u16(0).u16(1).u16(1);
  w.u8(static_cast<std::uint8_t>(side)).u8(static_cast<std::uint8_t>(side)).u8(16).u8(0).u16(0).u16(0);
  // The image starts at 22, after the 6-byte icon header and one 16-byte directory entry.
  w.u32(imageSize).u32(22);
  // An icon's header gives twice the height because the colour rows and the mask rows are stacked;
  // a 2 x 2 icon says 4.
  infoHeader(w, static_cast<std::int32_t>(side), static_cast<std::int32_t>(2 * side), colourBytes + maskBytes, 0);
  palette(w, 16);
  packedRows(w, rows, 4);
  packedRows(w, mask, 1);
  return w.data;
}

std::vector<std::uint8_t> tinyBitmap() { return bitmapFile({{1, 2, 3}, {9, 0, 15}}); }
std::vector<std::uint8_t> tinyIcon() { return iconFile({{13, 15}, {0, 13}}, {{0, 0}, {1, 0}}); }

namespace {

// Writes one record around `props`: size field, index, name, kind, the
// properties, the end byte; the size is filled in once the end byte is written.
class RecordWriter {
 public:
  // The size field's offset is marked under the bare tag, which end() later uses both to find the
  // field and to measure the record.
  RecordWriter(ByteWriter& w, int index, std::string_view name, std::uint8_t kind) : w_(w), tag_("rec" + std::to_string(index)) {
    w_.mark(tag_);
    w_.u32(0);
    w_.mark(tag_ + ".index");
    w_.u8(static_cast<std::uint8_t>(index)).u16(static_cast<std::uint16_t>(name.size())).chars(name);
    w_.mark(tag_ + ".name");
    w_.u8(0);
    w_.mark(tag_ + ".kind");
    w_.u8(kind);
  }
  ByteWriter& op(std::uint8_t opcode) {
    char buf[8];
    std::snprintf(buf, sizeof buf, ".op%02X", opcode);
    // Marked before the write, so the offset is that of the opcode byte. An opcode repeated within
    // a record would leave only its last offset.
    w_.mark(tag_ + buf);
    return w_.u8(opcode);
  }
  // Ends the record and writes the structure codes that follow it.
  void end(std::initializer_list<std::uint8_t> codes) {
    w_.mark(tag_ + ".end");
    w_.u8(0xFF);
    // The size counts its own four bytes and the end byte but not the structure codes, so it must
    // be taken before they are written.
    w_.patchU32(w_.marks[tag_], static_cast<std::uint32_t>(w_.size() - w_.marks[tag_]));
    w_.mark(tag_ + ".codes");
    w_.bytes(codes);
  }

 private:
  ByteWriter& w_;
  std::string tag_;
};

// The length leaves out the closing zero: "Tiny" is 04 00, four characters, 00.
ByteWriter& text(ByteWriter& w, std::string_view s) { return w.u16(static_cast<std::uint16_t>(s.size())).chars(s).u8(0); }
ByteWriter& font(ByteWriter& w, std::uint16_t weight, std::uint32_t size, std::string_view face) {
  // Unlike text(), the face name has a one-byte length and no terminator.
  return w.u8(1).u16(204).u8(0).u16(weight).u32(size).u8(static_cast<std::uint8_t>(face.size())).chars(face);
}
void picture(ByteWriter& w, const std::vector<std::uint8_t>& file, const std::string& mark) {
  // The outer length also covers the four fixed bytes and the inner length: the 126-byte tiny
  // bitmap gives 134, then 126.
  w.u32(static_cast<std::uint32_t>(file.size() + 8)).bytes({0x6C, 0x74, 0x00, 0x00}).u32(static_cast<std::uint32_t>(file.size()));
  w.mark(mark);
  w.bytes(file);
}
ByteWriter& geometry(ByteWriter& w, std::int16_t l, std::int16_t t, std::int16_t wd, std::int16_t h) {
  return w.i16(l).i16(t).i16(wd).i16(h);
}

}  // namespace

Fixture makeFixture() {
  ByteWriter w;
  w.bytes({0xFF, 0xCC, 0x31, 0x00});
  w.mark("count");
  // The window is not counted: ten controls follow it, with indices 1 to 10.
  w.u8(10);
  // {8C2B4797-A807-44D2-9314-1DE8374E8E02}, {405B331D-BD50-446F-B145-D7E8BAADF849},
  // {33AD4F3A-6699-11CF-B70C-00AA0060D393}
  w.bytes({0x97, 0x47, 0x2B, 0x8C, 0x07, 0xA8, 0xD2, 0x44, 0x93, 0x14, 0x1D, 0xE8, 0x37, 0x4E, 0x8E, 0x02});
  w.bytes({0x1D, 0x33, 0x5B, 0x40, 0x50, 0xBD, 0x6F, 0x44, 0xB1, 0x45, 0xD7, 0xE8, 0xBA, 0xAD, 0xF8, 0x49});
  w.bytes({0x3A, 0x4F, 0xAD, 0x33, 0x99, 0x66, 0xCF, 0x11, 0xB7, 0x0C, 0x00, 0xAA, 0x00, 0x60, 0xD3, 0x93});
  // Brings the header to 4 + 1 + 48 + 36 = 89 bytes, the offset at which fixLengthField expects
  // the length.
  w.zeros(36);
  w.mark("length");
  w.u32(0);

  {
    RecordWriter r(w, 0, "Zelvar", 0x0D);
    text(r.op(0x01), "Tiny");
    r.op(0x03).u32(0x00808000);
    r.op(0x04).u32(0x00404040);
    r.op(0x0A).u8(2);
    r.op(0x19).i16(3).u16(0x43);
    r.op(0x23);
    picture(w, tinyIcon(), "icon");
    text(r.op(0x24), "Form1");
    r.op(0x26).u8(0);
    r.op(0x35).i32(45).i32(330).i32(4500).i32(3000);  // 3, 22, 300 x 200 px
    font(r.op(0x40), 700, 97500, "Arial");
    r.op(0x46).u8(2);
    r.op(0x4A).u8(0);
    r.end({0x01});
  }
  {
    RecordWriter r(w, 1, "Picture1", 0x00);
    r.op(0x01).u32(0x00FFFFFF);
    r.op(0x03);
    picture(w, tinyBitmap(), "bitmap");
    geometry(r.op(0x05), 1500, 300, 1500, 1200);  // 100, 20, 100 x 80 px
    r.op(0x0B).u8(1);
    r.op(0x12).i16(4);
    r.op(0x1A).i16(3).u16(0x43);
    r.op(0x1F).u32(0x00404040);
    font(r.op(0x39), 400, 82500, "MS Sans Serif");
    r.end({0x01});
  }
  {
    RecordWriter r(w, 2, "Label1", 0x01);
    // The space also ends the \xE1 escape, which would otherwise take in the hexadecimal digit 0.
    text(r.op(0x01), "\xC0\xE1 0\x98");  // "Аб 0" and the one byte the code page leaves unassigned
    r.op(0x03).u32(0x00FFFFFF);
    r.op(0x04).u32(0x00800000);
    geometry(r.op(0x05), 360, 3200, 2952, 252);  // 24, 213.3, 196.8 x 16.8 px
    r.op(0x12).i16(6);
    r.op(0x13).u8(1);
    font(r.op(0x25), 700, 202500, "Times New Roman");
    r.end({0x03});
  }
  {
    RecordWriter r(w, 3, "Label2", 0x01);
    text(r.op(0x01), "x");
    geometry(r.op(0x05), 2700, 3180, 132, 192);
    // 02 closes Picture1's list of children and 03 continues with its sibling, so Frame1 belongs
    // to the window again.
    r.end({0x02, 0x03});
  }
  {
    RecordWriter r(w, 4, "Frame1", 0x03);
    text(r.op(0x01), "   Path  ");
    r.op(0x03).u32(0x00808000);
    r.op(0x04).u32(0x00FFFFFF);
    geometry(r.op(0x05), 150, 450, 1335, 2250);  // 10, 30, 89 x 150 px
    r.op(0x12).i16(9);
    font(r.op(0x1B), 700, 142500, "Arial");
    r.end({0x01});
  }
  {
    RecordWriter r(w, 5, "Option1", 0x06);
    text(r.op(0x01), " 1");
    r.op(0x03).u32(0x00808000);
    r.op(0x04).u32(0x00FFFFFF);
    geometry(r.op(0x05), 360, 800, 615, 615);  // 24, 53.3, 41 x 41 px
    r.op(0x12).i16(10);
    r.op(0x13).u8(0xFF);
    font(r.op(0x1D), 700, 142500, "Arial");
    r.end({0x03});
  }
  {
    RecordWriter r(w, 6, "Option2", 0x06);
    text(r.op(0x01), " 2");
    geometry(r.op(0x05), 360, 1600, 615, 615);
    r.op(0x12).i16(11);
    r.end({0x02, 0x03});
  }
  {
    RecordWriter r(w, 7, "Picture2", 0x00);
    // 0x8000 in place of a 16-bit left edge introduces four 32-bit values, needed here because
    // 245745 and 37500 exceed 32767.
    r.op(0x05).u16(0x8000).i32(14880).i32(6240).i32(245745).i32(37500);  // 992, 416, 16383 x 2500 px
    r.op(0x0A).u8(0);
    r.op(0x12).i16(7);
    r.op(0x1A).i16(1).u16(0x42);
    r.end({0x03});
  }
  {
    RecordWriter r(w, 8, "cmdStart", 0x04);
    text(r.op(0x01), "Start");
    geometry(r.op(0x04), 8610, 8400, 1032, 432);  // 574, 560, 68.8 x 28.8 px
    r.op(0x11).i16(1);
    font(r.op(0x1D), 700, 120000, "MS Sans Serif");
    r.end({0x03});
  }
  {
    RecordWriter r(w, 9, "Shape1", 0x16);
    r.op(0x02).u32(0x00C0C000);
    geometry(r.op(0x04), 150, 150, 4200, 2700);
    r.op(0x0E).i16(2);
    r.end({0x03});
  }
  {
    RecordWriter r(w, 10, "Shape2", 0x16);
    // Negative positions are stored in two's complement: -7 goes out as F9 FF.
    geometry(r.op(0x04), -7, -8, 4500, 3000);  // -0.47, -0.53 px
    r.end({0x02});
  }
  // Written outside the last record's end() so that the final code gets a mark of its own.
  w.mark("endcode");
  w.u8(0x04);

  Fixture f{std::move(w.data), std::move(w.marks)};
  // Rewrites bytes in place, so the marks just moved into the fixture still hold.
  fixLengthField(f.block);
  return f;
}

void fixLengthField(std::vector<std::uint8_t>& block) {
  // Counts from the length field itself to the end of the block: 1000 bytes give 911. The block
  // must hold at least 93 bytes, or the subtraction wraps and the writes run past its end.
  auto n = static_cast<std::uint32_t>(block.size() - 89);
  for (std::size_t i = 0; i < 4; ++i) block[89 + i] = static_cast<std::uint8_t>(n >> (8 * i));
}

}  // namespace forms::testing
