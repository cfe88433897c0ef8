// The generated description block, read back with the runtime's reader and held,
// value by value, against the window's layout as tests/support states it by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "forms/description/description.hpp"
#include "testing/file_bytes.hpp"
#include "tests/support/window_layout.hpp"

namespace {

using forms::format::Kind;

// Assembles a little-endian number, so the bytes 3E 00 00 00 read as 62. The top byte is widened
// before its shift because a value of 0x80 or more moved up 24 bits would run into the sign of an
// int. Indexing a span checks no range, so a test has to establish the length before it reads
// here.
std::uint32_t u32At(std::span<const std::uint8_t> b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t u16At(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

// One property as it must be stored. A picture is checked by its data length.
struct Prop {
  std::uint8_t opcode;
  // Compared as a whole, except for pictures and for a caption the layout leaves empty.
  forms::Value value;
  // Zero means that the value itself is compared; anything else switches the comparison to the
  // length of the picture's file.
  std::size_t pictureBytes = 0;
};

forms::Value text(std::string s) { return forms::TextValue{std::move(s)}; }
forms::Value colour(std::uint32_t c) { return forms::ColourValue{c}; }
forms::Value byte(std::uint8_t b) { return b; }
// The cast chooses which alternative the value holds. Two values with different alternatives are
// unequal even when their numbers agree, so the 16-bit type must match what the reader produces.
forms::Value i16(int v) { return static_cast<std::int16_t>(v); }
bool fits16(std::int32_t v) { return v >= -32768 && v <= 32767; }
forms::Value place(const testsupport::LaidOut& c) {
  // One flag covers all four numbers, so a single one outside 16 bits is enough: a width of 245745
  // makes the whole geometry long, while 12840, 9360, 975, 495 stays short.
  const bool longForm = !fits16(c.left) || !fits16(c.top) || !fits16(c.width) || !fits16(c.height);
  return forms::GeometryValue{c.left, c.top, c.width, c.height, longForm};
}
forms::Value font(const testsupport::LaidOutFont& f) {
  // Weight, size and face come from the layout; the other three fields are the same for every font
  // expected here.
  return forms::FontValue{1, 204, 0, static_cast<std::uint16_t>(f.bold ? 700 : 400), f.size, f.face};
}
// The second byte follows from the mode: 3 is stored with 0x43, any other mode with 0x42.
forms::Value scale(std::int16_t mode) { return forms::ScaleValue{mode, static_cast<std::uint8_t>(mode == 3 ? 0x43 : 0x42)}; }

// Stored values that no row of the layout holds: the window's border and start
// position (sizable, centred) and values the runtime keeps without reading.
std::vector<Prop> storedOnly(const std::string& name) {
  // These entries come ahead of the ones the layout supplies and do not have to fit their order,
  // since storedProps sorts the joined list.
  if (name == "Zelvar")
    return {{0x0A, byte(2)}, {0x24, text("Form1")}, {0x26, byte(0)}, {0x27, byte(0)}, {0x46, byte(2)}, {0x4A, byte(0)}};
  if (name == "Picture1") return {{0x0B, byte(1)}, {0x1F, colour(testsupport::kDarkGrey)}};
  // For any other name the layout's row must account for the whole record, because the test
  // compares the number of properties too.
  return {};
}

// A row of the layout as its kind stores it, in ascending opcodes.
std::vector<Prop> storedProps(const testsupport::LaidOut& c) {
  std::vector<Prop> p = storedOnly(c.name);
  // Leaves pictureBytes at 0, so what goes through here is compared by value. Pictures are pushed
  // directly with their length instead.
  const auto add = [&](std::uint8_t opcode, forms::Value v) { p.push_back({opcode, std::move(v)}); };
  // The background's opcode depends on the kind, 0x03 or 0x01, while the foreground's is 0x04 for
  // the kinds that use this. A colour the row leaves unset adds nothing, so a record that stored a
  // default colour would fail on its property count.
  const auto colours = [&](std::uint8_t backAt) {
    if (c.back) add(backAt, colour(*c.back));
    if (c.fore) add(0x04, colour(*c.fore));
  };
  // A null caption means that no caption is stored. An empty one still expects the property, but
  // leaves its wording to the test of the subtitle and credit.
  if (c.caption != nullptr) add(0x01, text(c.caption));
  switch (c.kind) {
    case Kind::Window:
      colours(0x03);
      add(0x19, scale(c.scaleMode));
      p.push_back({0x23, forms::PictureValue{}, c.pictureBytes});
      // The window's rectangle is expected as a client area under 0x35, not as the geometry value
      // that place builds for the controls.
      add(0x35, forms::ClientAreaValue{c.left, c.top, c.width, c.height});
      // The font is dereferenced without a check, so a window row must have one. The same holds
      // for buttons, frames and labels; a picture box may go without.
      add(0x40, font(*c.font));
      break;
    case Kind::CommandButton:
      // Opcodes have a meaning only within their kind: 0x04 is the geometry of a command button or
      // a shape, but the foreground colour of a label or a window.
      add(0x04, place(c));
      add(0x11, i16(c.tab));
      add(0x1D, font(*c.font));
      break;
    case Kind::OptionButton:
    case Kind::Frame:
    case Kind::Label:
      colours(0x03);
      add(0x05, place(c));
      add(0x12, i16(c.tab));
      // Both flags are stored under 0x13, so a row may set at most one of them; with both, the
      // expected list would hold the same opcode twice.
      if (c.selected) add(0x13, byte(0xFF));
      if (c.paintsGround) add(0x13, byte(1));
      add(c.kind == Kind::Frame ? 0x1B : c.kind == Kind::Label ? 0x25 : 0x1D, font(*c.font));
      break;
    case Kind::PictureBox:
      colours(0x01);
      // A box without a picture stores no picture property at all, rather than one with an empty
      // file. Picture1 is such a box.
      if (c.pictureBytes != 0) p.push_back({0x03, forms::PictureValue{}, c.pictureBytes});
      add(0x05, place(c));
      // Visibility is stored just for a hidden box; a shown one leaves the opcode out.
      if (!c.shown) add(0x0A, byte(0));
      add(0x12, i16(c.tab));
      add(0x1A, scale(c.scaleMode));
      if (c.font) add(0x39, font(*c.font));
      break;
    case Kind::Shape:
      if (c.lineColour) add(0x02, colour(*c.lineColour));
      add(0x04, place(c));
      add(0x0E, i16(c.lineWidth));
      break;
  }
  // The test walks expected and stored properties side by side by position, so the entries from
  // storedOnly have to be merged into place. For the window, 0x0A moves between 0x04 and 0x19.
  std::sort(p.begin(), p.end(), [](const Prop& a, const Prop& b) { return a.opcode < b.opcode; });
  return p;
}

// The structure codes after each record: a sibling follows, except where a
// container opens or closes.
std::vector<std::uint8_t> codesAfter(const std::string& name) {
  // After a container that has children comes 0x01, and the next record is its first child.
  if (name == "Zelvar" || name == "Frame1" || name == "Picture1") return {0x01};
  // The last child of an inner container: 0x02 closes that container, then 0x03 leads on to the
  // container's next sibling.
  if (name == "Option1" || name == "Label5") return {0x02, 0x03};
  // The last record of the block: 0x02 closes the window and 0x04 ends the structure.
  if (name == "Label1") return {0x02, 0x04};
  return {0x03};
}

// Reads and parses the block once for the whole suite, since its two sheets alone take more than
// 43 million bytes. The tests share the result and must leave it unchanged: the picture values are
// views into block_, so replacing or resizing that vector would leave them dangling.
class DescriptionBlock : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    block_ = std::make_unique<std::vector<std::uint8_t>>(testsupport::fileBytes(MF_DESCRIPTION_BIN));
    description_ = std::make_unique<forms::Description>(forms::readDescription(*block_));
  }
  static void TearDownTestSuite() {
    // The description goes first because its pictures point into the block.
    description_.reset();
    block_.reset();
  }

  const std::vector<std::uint8_t>& block() const { return *block_; }
  const forms::Description& description() const { return *description_; }
  const forms::Record& record(const std::string& name) const {
    for (const auto& r : description().records)
      if (r.name == name) return r;
    // An unknown name throws, which fails the test that asked and spares callers a null check.
    throw std::runtime_error("no record " + name);
  }
  // Gives a view into the shared block, not a copy, so it stays valid until the suite is torn
  // down. A property of another form under this opcode makes std::get throw.
  std::span<const std::uint8_t> pictureOf(const std::string& name, std::uint8_t opcode) const {
    const forms::Property* p = record(name).find(opcode);
    if (p == nullptr) throw std::runtime_error(name + " stores no picture");
    return std::get<forms::PictureValue>(p->value).file;
  }

  inline static std::unique_ptr<std::vector<std::uint8_t>> block_;
  inline static std::unique_ptr<forms::Description> description_;
};

// The fixed part adds up to 93 bytes: 5 leading bytes, three 16-byte identifiers (53 so far), 36
// zero bytes (89) and a 4-byte length. The first record starts right behind it.
TEST_F(DescriptionBlock, HeaderNamesTheWindowClassAndTheLengthOfTheRest) {
  const auto& b = block();
  ASSERT_GT(b.size(), 93u);
  const std::vector<std::uint8_t> head(b.begin(), b.begin() + 53);
  // The fifth byte, 22, counts the controls without the window. In each identifier the first three
  // groups are stored low byte first and the last eight bytes as written, so 8C2B4797 becomes 97
  // 47 2B 8C.
  const std::vector<std::uint8_t> expected{
      0xFF, 0xCC, 0x31, 0x00, 22,
      // {8C2B4797-A807-44D2-9314-1DE8374E8E02}
      0x97, 0x47, 0x2B, 0x8C, 0x07, 0xA8, 0xD2, 0x44, 0x93, 0x14, 0x1D, 0xE8, 0x37, 0x4E, 0x8E, 0x02,
      // {405B331D-BD50-446F-B145-D7E8BAADF849}
      0x1D, 0x33, 0x5B, 0x40, 0x50, 0xBD, 0x6F, 0x44, 0xB1, 0x45, 0xD7, 0xE8, 0xBA, 0xAD, 0xF8, 0x49,
      // {33AD4F3A-6699-11CF-B70C-00AA0060D393}
      0x3A, 0x4F, 0xAD, 0x33, 0x99, 0x66, 0xCF, 0x11, 0xB7, 0x0C, 0x00, 0xAA, 0x00, 0x60, 0xD3, 0x93};
  EXPECT_EQ(head, expected);
  for (std::size_t i = 53; i < 89; ++i) EXPECT_EQ(b[i], 0) << "reserved byte " << i;
  // The length is counted from its own first byte, so it includes its own four bytes.
  EXPECT_EQ(u32At(b, 89), b.size() - 89);
  EXPECT_EQ(description().records.front().offset, 93u);
}

TEST_F(DescriptionBlock, RecordsHoldExactlyTheLayoutsValuesInStoredOrder) {
  const auto& layout = testsupport::windowLayout();
  const auto& records = description().records;
  // Has to stop the test on a mismatch, because the loop indexes both lists with one counter.
  ASSERT_EQ(records.size(), layout.size());
  for (std::size_t i = 0; i < layout.size(); ++i) {
    const testsupport::LaidOut& want = layout[i];
    const forms::Record& got = records[i];
    SCOPED_TRACE(want.name);
    EXPECT_EQ(got.name, want.name);
    EXPECT_EQ(got.index, i);
    EXPECT_EQ(got.kind, want.kind);
    if (*want.container == '\0') {
      EXPECT_EQ(got.parent, -1);
    } else {
      // Checked before the cast below, which would turn -1 into a huge index.
      ASSERT_GE(got.parent, 0);
      EXPECT_EQ(records[static_cast<std::size_t>(got.parent)].name, want.container);
    }
    const std::vector<Prop> props = storedProps(want);
    // Catches a property stored in excess or left out, and keeps the indexing below within range.
    ASSERT_EQ(got.props.size(), props.size());
    for (std::size_t k = 0; k < props.size(); ++k) {
      const Prop& p = props[k];
      SCOPED_TRACE("opcode " + std::to_string(p.opcode));
      EXPECT_EQ(got.props[k].opcode, p.opcode);
      if (p.pictureBytes != 0) {
        ASSERT_TRUE(std::holds_alternative<forms::PictureValue>(got.props[k].value));
        EXPECT_EQ(std::get<forms::PictureValue>(got.props[k].value).file.size(), p.pictureBytes);
      } else if (p.opcode == 0x01 && want.caption != nullptr && *want.caption == '\0') {
        // A text the program words as it likes: held for its fit below.
        ASSERT_TRUE(std::holds_alternative<forms::TextValue>(got.props[k].value));
      } else {
        EXPECT_EQ(got.props[k].value, p.value);
      }
    }
  }
}

TEST_F(DescriptionBlock, ContainersHoldTheirChildrenInStoredOrder) {
  const auto& records = description().records;
  for (const forms::Record& r : records) {
    SCOPED_TRACE(r.name);
    std::vector<std::string> children, laidOut;
    for (int c : r.children) children.push_back(records[static_cast<std::size_t>(c)].name);
    // Rows are collected in layout order, so the comparison holds the children's order as well as
    // their names.
    for (const testsupport::LaidOut& c : testsupport::windowLayout())
      if (r.name == c.container) laidOut.push_back(c.name);
    EXPECT_EQ(children, laidOut);
  }
  // The three counts give 4 + 2 + 16 = 22, the number of controls in the block's fifth byte.
  EXPECT_EQ(record("Frame1").children.size(), 4u);
  EXPECT_EQ(record("Picture1").children.size(), 2u);
  EXPECT_EQ(record("Zelvar").children.size(), 16u);
}

// Walks the block from record to record and shows that it has no gaps: record, structure codes,
// next record, up to the last byte.
TEST_F(DescriptionBlock, EachRecordSizeReachesItsEndByteAndStructureCodesFollow) {
  const auto& b = block();
  const auto& records = description().records;
  for (std::size_t i = 0; i < records.size(); ++i) {
    SCOPED_TRACE(records[i].name);
    const std::vector<std::uint8_t> expected = codesAfter(records[i].name);
    const std::size_t size = u32At(b, records[i].offset);
    // The stored size includes its own four bytes, so this is one past the record's closing 0xFF.
    const std::size_t end = records[i].offset + size;
    ASSERT_LE(end + expected.size(), b.size());
    EXPECT_EQ(b[end - 1], 0xFF);
    const std::vector<std::uint8_t> codes(b.begin() + static_cast<std::ptrdiff_t>(end),
                                          b.begin() + static_cast<std::ptrdiff_t>(end + expected.size()));
    EXPECT_EQ(codes, expected);
    const std::size_t following = end + codes.size();
    if (i + 1 < records.size())
      EXPECT_EQ(records[i + 1].offset, following);
    else
      EXPECT_EQ(following, b.size());
  }
  EXPECT_EQ(u32At(b, record("CmdSlow").offset), 62u);
  ASSERT_GE(b.size(), 2u);
  EXPECT_EQ(b[b.size() - 2], 0x02);
  EXPECT_EQ(b.back(), 0x04);
}

// The subtitle (Label7) and the credit line (Label6, Label3) may be worded as the
// program likes; what must hold is that each shows something and fits its label.
TEST_F(DescriptionBlock, SubtitleAndCreditAreShortSingleLinesInCodePage1251) {
  // Label7 230 px wide at 27 px, Label6 25 px at 16 px, Label3 121 px at 11 px:
  // at most about half a pixel height per character.
  const std::vector<std::pair<std::string, std::size_t>> limits{{"Label7", 17}, {"Label6", 3}, {"Label3", 20}};
  // At half the pixel height per character, Label7 has room for 230 / 13.5 = 17 and Label6 for 25
  // / 8 = 3. Label3 would hold 121 / 5.5 = 22 and is kept to 20.
  for (const auto& [name, most] : limits) {
    SCOPED_TRACE(name);
    const auto& caption = std::get<forms::TextValue>(record(name).find(0x01)->value).bytes;
    EXPECT_FALSE(caption.empty());
    EXPECT_LE(caption.size(), most);
    // Read as unsigned because Cyrillic letters lie above 0x7F, and as negative chars they would
    // fail the test for control characters.
    for (unsigned char c : caption) {
      EXPECT_GE(c, 0x20) << "control character in a caption";
      EXPECT_NE(c, 0x98) << "the one byte code page 1251 leaves unassigned";
    }
  }
}

struct BitmapHeader {
  // rowBytes is the size of all rows together, so fileSize must be 118 more.
  std::uint32_t fileSize, width, height, rowBytes;
};

void expectBitmap(std::span<const std::uint8_t> f, const BitmapHeader& h) {
  ASSERT_GE(f.size(), 118u);
  EXPECT_EQ(f[0], 0x42);
  EXPECT_EQ(f[1], 0x4D);
  EXPECT_EQ(u32At(f, 2), h.fileSize);
  EXPECT_EQ(u32At(f, 6), 0u);  // both reserved
  // The pixels start after a 14-byte file header, a 40-byte picture header and 16 palette entries
  // of 4 bytes.
  EXPECT_EQ(u32At(f, 10), 118u);
  EXPECT_EQ(u32At(f, 14), 40u);
  EXPECT_EQ(u32At(f, 18), h.width);
  EXPECT_EQ(u32At(f, 22), h.height);
  EXPECT_EQ(u16At(f, 26), 1);
  EXPECT_EQ(u16At(f, 28), 4);
  EXPECT_EQ(u32At(f, 30), 0u);
  EXPECT_EQ(u32At(f, 34), h.rowBytes);
  for (std::size_t at = 38; at < 54; at += 4) EXPECT_EQ(u32At(f, at), 0u) << "header field at " << at;
  EXPECT_EQ(f.size(), h.fileSize);
}

// The standard 16-colour palette, blue green red 0.
std::vector<std::uint8_t> standardPalette() {
  const std::array<std::array<std::uint8_t, 3>, 16> rgb{{{0, 0, 0},
                                                          {128, 0, 0},
                                                          {0, 128, 0},
                                                          {128, 128, 0},
                                                          {0, 0, 128},
                                                          {128, 0, 128},
                                                          {0, 128, 128},
                                                          {128, 128, 128},
                                                          {192, 192, 192},
                                                          {255, 0, 0},
                                                          {0, 255, 0},
                                                          {255, 255, 0},
                                                          {0, 0, 255},
                                                          {255, 0, 255},
                                                          {0, 255, 255},
                                                          {255, 255, 255}}};
  std::vector<std::uint8_t> out;
  // The table above is in red, green, blue order and is turned round here: {128, 0, 0} is written
  // as 0, 0, 128, 0.
  for (const auto& c : rgb) out.insert(out.end(), {c[2], c[1], c[0], 0});
  return out;
}

TEST_F(DescriptionBlock, BitmapsAreFourBitBottomUpWithTheStandardPalette) {
  // Rows are padded to 4 bytes: 16379 pixels take 65516 bits, rounded up to 8192 bytes, and 2663
  // such rows make 21815296. The map's 401 pixels take 204 bytes a row, and 299 rows make 60996.
  const BitmapHeader sheet{21815414, 16379, 2663, 21815296};
  const auto shortSheet = pictureOf("Picture4", 0x03);
  const auto longSheet = pictureOf("Picture2", 0x03);
  const auto map = pictureOf("Picture3", 0x03);
  {
    SCOPED_TRACE("short sheet");
    expectBitmap(shortSheet, sheet);
  }
  {
    SCOPED_TRACE("long sheet");
    expectBitmap(longSheet, sheet);
  }
  {
    SCOPED_TRACE("map");
    expectBitmap(map, {61114, 401, 299, 60996});
  }
  EXPECT_TRUE(std::equal(shortSheet.begin(), shortSheet.begin() + 118, longSheet.begin()));
  const auto palette = standardPalette();
  for (auto file : {shortSheet, longSheet, map})
    EXPECT_TRUE(std::equal(palette.begin(), palette.end(), file.begin() + 54));
}

TEST_F(DescriptionBlock, IconIsOne32By32SixteenColourImage) {
  const auto f = pictureOf("Zelvar", 0x23);
  // 22 bytes of directory, 40 of header, 64 of palette, 512 of 4-bit pixels and 128 of one-bit
  // mask.
  ASSERT_EQ(f.size(), 766u);
  const std::vector<std::uint8_t> directory(f.begin(), f.begin() + 22);
  // The entry's size field, E8 02, is 744, the file without these 22 bytes; its offset field is
  // 22.
  const std::vector<std::uint8_t> expectedDirectory{0, 0, 1, 0, 1, 0, 32, 32, 16, 0, 0, 0,
                                                    0, 0, 0xE8, 0x02, 0, 0, 22, 0, 0, 0};
  EXPECT_EQ(directory, expectedDirectory);
  EXPECT_EQ(u32At(f, 22), 40u);
  EXPECT_EQ(u32At(f, 26), 32u);
  // Twice the visible height, because it counts the colour rows and the mask rows; the 640 below
  // is likewise 512 + 128.
  EXPECT_EQ(u32At(f, 30), 64u);
  EXPECT_EQ(u16At(f, 34), 1);
  EXPECT_EQ(u16At(f, 36), 4);
  EXPECT_EQ(u32At(f, 38), 0u);
  EXPECT_EQ(u32At(f, 42), 640u);
  for (std::size_t at = 46; at < 62; at += 4) EXPECT_EQ(u32At(f, at), 0u) << "header field at " << at;
  const auto palette = standardPalette();
  EXPECT_TRUE(std::equal(palette.begin(), palette.end(), f.begin() + 62));
}

TEST_F(DescriptionBlock, PictureValuesFrameTheirFilesInPlace) {
  const std::vector<std::pair<std::string, std::uint8_t>> holders{
      {"Zelvar", 0x23}, {"Picture4", 0x03}, {"Picture3", 0x03}, {"Picture2", 0x03}};
  const auto& b = block();
  for (const auto& [name, opcode] : holders) {
    SCOPED_TRACE(name);
    const auto* p = record(name).find(opcode);
    ASSERT_NE(p, nullptr);
    const auto& pic = std::get<forms::PictureValue>(p->value);
    // The file is a view into the block, right after its 12-byte frame.
    EXPECT_EQ(pic.file.data(), b.data() + pic.offset);
    // One byte of opcode and the 12-byte frame lie between the property's start and the file.
    EXPECT_EQ(pic.offset, p->offset + 1 + 12);
    const std::uint32_t n = u32At(b, pic.offset - 4);
    EXPECT_EQ(n, pic.file.size());
    // The outer length covers the rest of the frame as well, 8 bytes more than the file: 61122 for
    // the map's 61114.
    EXPECT_EQ(u32At(b, pic.offset - 12), n + 8);
    EXPECT_EQ(u32At(b, pic.offset - 8), 0x0000746Cu);
  }
  EXPECT_EQ(record("Picture1").find(0x03), nullptr);
}

}  // namespace
