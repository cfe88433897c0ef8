// The generated description block, read back with the runtime's reader and held
// against the window's layout written out here on its own, value by value.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "forms/description.hpp"
#include "tests/support/file_bytes.hpp"

namespace {

using forms::format::Kind;

std::uint32_t u32At(std::span<const std::uint8_t> b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t u16At(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

// One property as it must be stored. A picture is checked by its data length.
struct Prop {
  std::uint8_t opcode;
  forms::Value value;
  std::size_t pictureBytes = 0;
};

struct Control {
  std::string name;
  Kind kind;
  std::string container;  // empty for the window
  std::vector<Prop> props;  // ascending opcodes
  std::vector<std::uint8_t> codes;  // structure codes after the record
};

forms::Value text(std::string s) { return forms::TextValue{std::move(s)}; }
forms::Value colour(std::uint32_t c) { return forms::ColourValue{c}; }
forms::Value byte(std::uint8_t b) { return b; }
forms::Value i16(std::int16_t v) { return v; }
forms::Value place(std::int32_t l, std::int32_t t, std::int32_t w, std::int32_t h, bool longForm = false) {
  return forms::GeometryValue{l, t, w, h, longForm};
}
forms::Value font(std::string face, std::uint32_t size, std::uint16_t weight) {
  return forms::FontValue{1, 204, 0, weight, size, std::move(face)};
}
Prop picture(std::uint8_t opcode, std::size_t bytes) { return {opcode, forms::PictureValue{}, bytes}; }

constexpr std::uint32_t teal = 0x00808000, white = 0x00FFFFFF, silver = 0x00C0C0C0, navy = 0x00800000,
                        darkGrey = 0x00404040, lightTeal = 0x00C0C000;
const std::vector<std::uint8_t> next{0x03};

const std::string kScale = std::string(2, ' ') + "0" + std::string(23, ' ') + "1" + std::string(24, ' ') + "2" +
                           std::string(23, ' ') + "3";

// The window's layout, in stored order.
std::vector<Control> expectedLayout() {
  const auto button = [](std::string name, std::string caption, std::int32_t l, std::int32_t t, std::int32_t w,
                         std::int32_t h, std::int16_t tab) {
    return Control{name, Kind::CommandButton, "Zelvar",
                   {{0x01, text(caption)}, {0x04, place(l, t, w, h)}, {0x11, i16(tab)},
                    {0x1D, font("MS Sans Serif", 120000, 700)}},
                   next};
  };
  const auto option = [](int n, std::int32_t top, std::vector<std::uint8_t> codes) {
    const std::string digit = std::to_string(n);
    Control c{std::string("Option").append(digit), Kind::OptionButton, "Frame1",
              {{0x01, text(std::string(" ").append(digit))}, {0x03, colour(teal)}, {0x04, colour(white)},
               {0x05, place(360, top, 615, 615)}, {0x12, i16(static_cast<std::int16_t>(9 + n))}},
              codes};
    if (n == 1) c.props.push_back({0x13, byte(0xFF)});
    c.props.push_back({0x1D, font("Arial", 142500, 700)});
    return c;
  };
  const auto label = [](std::string name, std::string container, std::string caption, std::optional<std::uint32_t> back,
                        std::optional<std::uint32_t> fore, forms::Value geometry, std::int16_t tab, bool ground,
                        forms::Value f, std::vector<std::uint8_t> codes) {
    Control c{name, Kind::Label, container, {{0x01, text(caption)}}, codes};
    if (back) c.props.push_back({0x03, colour(*back)});
    if (fore) c.props.push_back({0x04, colour(*fore)});
    c.props.push_back({0x05, geometry});
    c.props.push_back({0x12, i16(tab)});
    if (ground) c.props.push_back({0x13, byte(1)});
    c.props.push_back({0x25, f});
    return c;
  };
  const auto sans825 = font("MS Sans Serif", 82500, 400);

  return {
      {"Zelvar", Kind::Window, "",
       {{0x01, text("MANDELBROT SET")}, {0x03, colour(teal)}, {0x04, colour(darkGrey)}, {0x0A, byte(2)},
        {0x19, forms::ScaleValue{3, 0x43}}, picture(0x23, 766), {0x24, text("Form1")}, {0x26, byte(0)},
        {0x27, byte(0)}, {0x35, forms::ClientAreaValue{45, 330, 15105, 11025}},
        {0x40, font("Arial", 97500, 700)}, {0x46, byte(2)}, {0x4A, byte(0)}},
       {0x01}},
      button("CmdSlow", "Slow", 12840, 9360, 975, 495, 16),
      button("CmdFast", "Fast", 9480, 9360, 975, 495, 15),
      {"Picture4", Kind::PictureBox, "Zelvar",
       {picture(0x03, 21815414), {0x05, place(14160, 2640, 245745, 10500, true)}, {0x0A, byte(0)},
        {0x12, i16(14)}, {0x1A, forms::ScaleValue{1, 0x42}}},
       next},
      {"Frame1", Kind::Frame, "Zelvar",
       {{0x01, text("   Path  ")}, {0x03, colour(teal)}, {0x04, colour(white)}, {0x05, place(7050, 3300, 1335, 4575)},
        {0x12, i16(9)}, {0x1B, font("Arial", 142500, 700)}},
       {0x01}},
      option(4, 3200, next),
      option(3, 2400, next),
      option(2, 1600, next),
      option(1, 800, {0x02, 0x03}),
      {"Picture3", Kind::PictureBox, "Zelvar",
       {picture(0x03, 61114), {0x05, place(810, 3360, 6000, 4500)}, {0x12, i16(8)}, {0x1A, forms::ScaleValue{1, 0x42}}},
       next},
      {"Picture2", Kind::PictureBox, "Zelvar",
       {picture(0x03, 21815414), {0x05, place(14880, 6240, 245745, 37500, true)}, {0x0A, byte(0)},
        {0x12, i16(7)}, {0x1A, forms::ScaleValue{1, 0x42}}},
       next},
      {"Picture1", Kind::PictureBox, "Zelvar",
       {{0x01, colour(white)}, {0x05, place(8610, 3360, 6000, 4500)}, {0x0B, byte(1)}, {0x12, i16(4)},
        {0x1A, forms::ScaleValue{3, 0x43}}, {0x1F, colour(darkGrey)}, {0x39, sans825}},
       {0x01}},
      label("Label2", "Picture1", kScale, white, white, place(360, 3120, 2952, 252), 6, false, sans825, next),
      label("Label5", "Picture1", "x", white, white, place(2700, 3180, 132, 192), 5, false, sans825, {0x02, 0x03}),
      button("cmdPause", "P a u s e", 10200, 8400, 2892, 432, 3),
      button("cmdEnd", "Exit", 13560, 8400, 1032, 432, 2),
      button("cmdStart", "Start", 8610, 8400, 1032, 432, 1),
      // Texts of Label7, Label6 and Label3 are our own; checked for fit below.
      label("Label7", "Zelvar", "", silver, navy, place(2160, 8250, 3450, 585), 19, true,
            font("Times New Roman", 202500, 700), next),
      label("Label6", "Zelvar", "", teal, std::nullopt, place(720, 9780, 375, 495), 18, false,
            font("MS Sans Serif", 120000, 400), next),
      label("Label3", "Zelvar", "", teal, std::nullopt, place(1170, 9840, 1815, 255), 17, false, sans825, next),
      {"Shape2", Kind::Shape, "Zelvar", {{0x04, place(300, 300, 14760, 10590)}, {0x0E, i16(2)}}, next},
      {"Shape1", Kind::Shape, "Zelvar",
       {{0x02, colour(lightTeal)}, {0x04, place(150, 150, 15060, 10890)}, {0x0E, i16(2)}},
       next},
      label("Label1", "Zelvar", " MANDELBROT SET", silver, navy, place(2895, 960, 9570, 1155), 0, true,
            font("Times New Roman", 480000, 700), {0x02, 0x04}),
  };
}

class DescriptionBlock : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    block_ = std::make_unique<std::vector<std::uint8_t>>(testsupport::fileBytes(MF_DESCRIPTION_BIN));
    description_ = std::make_unique<forms::Description>(forms::readDescription(*block_));
  }
  static void TearDownTestSuite() {
    description_.reset();
    block_.reset();
  }

  const std::vector<std::uint8_t>& block() const { return *block_; }
  const forms::Description& description() const { return *description_; }
  const forms::Record& record(const std::string& name) const {
    for (const auto& r : description().records)
      if (r.name == name) return r;
    throw std::runtime_error("no record " + name);
  }
  std::span<const std::uint8_t> pictureOf(const std::string& name, std::uint8_t opcode) const {
    const forms::Property* p = record(name).find(opcode);
    if (p == nullptr) throw std::runtime_error(name + " stores no picture");
    return std::get<forms::PictureValue>(p->value).file;
  }

  inline static std::unique_ptr<std::vector<std::uint8_t>> block_;
  inline static std::unique_ptr<forms::Description> description_;
};

TEST_F(DescriptionBlock, HeaderNamesTheWindowClassAndTheLengthOfTheRest) {
  const auto& b = block();
  ASSERT_GT(b.size(), 93u);
  const std::vector<std::uint8_t> head(b.begin(), b.begin() + 53);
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
  EXPECT_EQ(u32At(b, 89), b.size() - 89);
  EXPECT_EQ(description().records.front().offset, 93u);
}

TEST_F(DescriptionBlock, RecordsHoldExactlyTheLayoutsValuesInStoredOrder) {
  const auto expected = expectedLayout();
  const auto& records = description().records;
  ASSERT_EQ(records.size(), 23u);
  ASSERT_EQ(expected.size(), 23u);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const Control& want = expected[i];
    const forms::Record& got = records[i];
    SCOPED_TRACE(want.name);
    EXPECT_EQ(got.name, want.name);
    EXPECT_EQ(got.index, i);
    EXPECT_EQ(got.kind, want.kind);
    if (want.container.empty()) {
      EXPECT_EQ(got.parent, -1);
    } else {
      ASSERT_GE(got.parent, 0);
      EXPECT_EQ(records[static_cast<std::size_t>(got.parent)].name, want.container);
    }
    ASSERT_EQ(got.props.size(), want.props.size());
    for (std::size_t k = 0; k < want.props.size(); ++k) {
      const Prop& p = want.props[k];
      SCOPED_TRACE("opcode " + std::to_string(p.opcode));
      EXPECT_EQ(got.props[k].opcode, p.opcode);
      if (p.pictureBytes != 0) {
        ASSERT_TRUE(std::holds_alternative<forms::PictureValue>(got.props[k].value));
        EXPECT_EQ(std::get<forms::PictureValue>(got.props[k].value).file.size(), p.pictureBytes);
      } else if (want.name.starts_with("Label") && p.opcode == 0x01 && std::get<forms::TextValue>(p.value).bytes.empty()) {
        // our own text: any non-empty caption
        ASSERT_TRUE(std::holds_alternative<forms::TextValue>(got.props[k].value));
        EXPECT_FALSE(std::get<forms::TextValue>(got.props[k].value).bytes.empty());
      } else {
        EXPECT_EQ(got.props[k].value, p.value);
      }
    }
  }
}

TEST_F(DescriptionBlock, ContainersHoldTheirChildrenInStoredOrder) {
  const auto& records = description().records;
  const auto names = [&](const forms::Record& r) {
    std::vector<std::string> out;
    for (int c : r.children) out.push_back(records[static_cast<std::size_t>(c)].name);
    return out;
  };
  EXPECT_EQ(names(record("Frame1")), (std::vector<std::string>{"Option4", "Option3", "Option2", "Option1"}));
  EXPECT_EQ(names(record("Picture1")), (std::vector<std::string>{"Label2", "Label5"}));
  EXPECT_EQ(names(record("Zelvar")),
            (std::vector<std::string>{"CmdSlow", "CmdFast", "Picture4", "Frame1", "Picture3", "Picture2", "Picture1",
                                      "cmdPause", "cmdEnd", "cmdStart", "Label7", "Label6", "Label3", "Shape2",
                                      "Shape1", "Label1"}));
}

TEST_F(DescriptionBlock, EachRecordSizeReachesItsEndByteAndStructureCodesFollow) {
  const auto expected = expectedLayout();
  const auto& b = block();
  const auto& records = description().records;
  ASSERT_EQ(records.size(), expected.size());
  for (std::size_t i = 0; i < records.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    const std::size_t size = u32At(b, records[i].offset);
    const std::size_t end = records[i].offset + size;
    ASSERT_LE(end + expected[i].codes.size(), b.size());
    EXPECT_EQ(b[end - 1], 0xFF);
    const std::vector<std::uint8_t> codes(b.begin() + static_cast<std::ptrdiff_t>(end),
                                          b.begin() + static_cast<std::ptrdiff_t>(end + expected[i].codes.size()));
    EXPECT_EQ(codes, expected[i].codes);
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

TEST_F(DescriptionBlock, OwnTextsAreShortSingleLinesInCodePage1251) {
  // Label7 230 px wide at 27 px, Label6 25 px at 16 px, Label3 121 px at 11 px:
  // at most about half a pixel height per character.
  const std::vector<std::pair<std::string, std::size_t>> limits{{"Label7", 17}, {"Label6", 3}, {"Label3", 20}};
  for (const auto& [name, most] : limits) {
    SCOPED_TRACE(name);
    const auto& caption = std::get<forms::TextValue>(record(name).find(0x01)->value).bytes;
    EXPECT_FALSE(caption.empty());
    EXPECT_LE(caption.size(), most);
    for (unsigned char c : caption) {
      EXPECT_GE(c, 0x20) << "control character in a caption";
      EXPECT_NE(c, 0x98) << "the one byte code page 1251 leaves unassigned";
    }
  }
}

struct BitmapHeader {
  std::uint32_t fileSize, width, height, rowBytes;
};

void expectBitmap(std::span<const std::uint8_t> f, const BitmapHeader& h) {
  ASSERT_GE(f.size(), 118u);
  EXPECT_EQ(f[0], 0x42);
  EXPECT_EQ(f[1], 0x4D);
  EXPECT_EQ(u32At(f, 2), h.fileSize);
  EXPECT_EQ(u32At(f, 6), 0u);  // both reserved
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
  for (const auto& c : rgb) out.insert(out.end(), {c[2], c[1], c[0], 0});
  return out;
}

TEST_F(DescriptionBlock, BitmapsAreFourBitBottomUpWithTheStandardPalette) {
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
  ASSERT_EQ(f.size(), 766u);
  const std::vector<std::uint8_t> directory(f.begin(), f.begin() + 22);
  const std::vector<std::uint8_t> expectedDirectory{0, 0, 1, 0, 1, 0, 32, 32, 16, 0, 0, 0,
                                                    0, 0, 0xE8, 0x02, 0, 0, 22, 0, 0, 0};
  EXPECT_EQ(directory, expectedDirectory);
  EXPECT_EQ(u32At(f, 22), 40u);
  EXPECT_EQ(u32At(f, 26), 32u);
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
    EXPECT_EQ(pic.offset, p->offset + 1 + 12);
    const std::uint32_t n = u32At(b, pic.offset - 4);
    EXPECT_EQ(n, pic.file.size());
    EXPECT_EQ(u32At(b, pic.offset - 12), n + 8);
    EXPECT_EQ(u32At(b, pic.offset - 8), 0x0000746Cu);
  }
  EXPECT_EQ(record("Picture1").find(0x03), nullptr);
}

}  // namespace
