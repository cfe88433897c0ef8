// The encoder on small pictures and small layouts: what it writes byte for byte,
// what the runtime's reader makes of it, and the layouts it refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "assets/encoder.hpp"
#include "assets/layout.hpp"
#include "forms/description/description.hpp"

namespace {

using assets::LayoutRecord;
using assets::PictureSlot;
using forms::format::Kind;
using P = forms::format::Prop;

// Byte i is seed + 7 * i, cut to 8 bits; seed 1 gives 1, 8, 15, 22, 29.
std::vector<std::uint8_t> pattern(std::size_t n, std::uint8_t seed) {
  std::vector<std::uint8_t> v(n);
  for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<std::uint8_t>(seed + 7 * i);
  return v;
}

// Four pictures that differ in length and first byte, so one stored in another's record cannot
// pass for it. They need not be real picture files, as the encoder takes their bytes as they are.
struct SmallPictures {
  std::vector<std::uint8_t> icon = pattern(5, 1), shortSheet = pattern(300, 2), map = pattern(17, 3),
                            longSheet = pattern(1, 4);
  // The order has to be that of the fields of PictureFiles. The four share one type, so the
  // compiler would not notice a swap; the round trip below does.
  assets::PictureFiles files() const { return {icon, shortSheet, map, longSheet}; }
};

TEST(Encoder, RealLayoutRoundTripsWithEachPictureInItsRecord) {
  const SmallPictures pics;
  const auto layout = assets::windowLayout();
  const auto block = assets::encodeDescription(layout, pics.files());
  const auto d = forms::readDescription(block);

  ASSERT_EQ(d.records.size(), layout.size());
  for (std::size_t i = 0; i < layout.size(); ++i) {
    EXPECT_EQ(d.records[i].name, layout[i].name);
    EXPECT_EQ(d.records[i].kind, layout[i].kind);
    EXPECT_EQ(d.records[i].parent, layout[i].parent);
    EXPECT_EQ(d.records[i].props.size(), layout[i].props.size()) << layout[i].name;
  }
  const std::vector<std::tuple<std::string, std::uint8_t, const std::vector<std::uint8_t>*>> holders{
      {"Zelvar", 0x23, &pics.icon},
      {"Picture4", 0x03, &pics.shortSheet},
      {"Picture3", 0x03, &pics.map},
      {"Picture2", 0x03, &pics.longSheet}};
  for (const auto& holder : holders) {
    const auto& [name, opcode, file] = holder;
    const auto it = std::find_if(d.records.begin(), d.records.end(),
                                 [&](const auto& r) { return r.name == std::get<0>(holder); });
    ASSERT_NE(it, d.records.end());
    const auto* p = it->find(opcode);
    ASSERT_NE(p, nullptr) << name;
    const auto& got = std::get<forms::PictureValue>(p->value).file;
    // Comparing with both ends given also fails on a difference in length, so a truncated picture
    // does not pass.
    EXPECT_TRUE(std::equal(got.begin(), got.end(), file->begin(), file->end())) << name;
  }
  EXPECT_EQ(d.classId, forms::format::kClassId);
  EXPECT_EQ(d.interfaceId, forms::format::kInterfaceId);
  EXPECT_EQ(d.kindId, forms::format::kWindowKindId);
}

// Pins the stored form itself, which a round trip cannot do: a mistake made alike by encoder and
// reader would cancel out there.
TEST(Encoder, CommandButtonRecordIsWrittenByteForByte) {
  const SmallPictures pics;
  const auto layout = assets::windowLayout();
  const auto block = assets::encodeDescription(layout, pics.files());
  const auto d = forms::readDescription(block);
  // Numbers are low byte first, so 28 32 is 0x3228 = 12840, and the font size C0 D4 01 00 is
  // 120000. Name and caption carry a two-byte length that leaves out their closing zero. The face
  // name has a one-byte length, 13, and no closing zero.
  const std::vector<std::uint8_t> cmdSlow{
      0x3E, 0x00, 0x00, 0x00,                                  // size 62
      0x01,                                                    // index
      0x07, 0x00, 'C', 'm', 'd', 'S', 'l', 'o', 'w', 0x00,     // name
      0x04,                                                    // command button
      0x01, 0x04, 0x00, 'S', 'l', 'o', 'w', 0x00,              // caption
      0x04, 0x28, 0x32, 0x90, 0x24, 0xCF, 0x03, 0xEF, 0x01,    // 12840, 9360, 975, 495 twips
      0x11, 0x10, 0x00,                                        // tab index 16
      0x1D, 0x01, 0xCC, 0x00, 0x00, 0xBC, 0x02, 0xC0, 0xD4, 0x01, 0x00, 0x0D,  // 204, 700, 12 pt
      'M', 'S', ' ', 'S', 'a', 'n', 's', ' ', 'S', 'e', 'r', 'i', 'f',
      0xFF,  // end
      0x03,  // next sibling
  };
  // Relies on CmdSlow being the first record after the window.
  const auto at = static_cast<std::ptrdiff_t>(d.records[1].offset);
  ASSERT_LE(static_cast<std::size_t>(at) + cmdSlow.size(), block.size());
  EXPECT_EQ(std::vector<std::uint8_t>(block.begin() + at, block.begin() + at + static_cast<std::ptrdiff_t>(cmdSlow.size())),
            cmdSlow);
}

// The parent is the index of an earlier entry in the same layout, -1 for the window.
LayoutRecord rec(std::string name, Kind kind, int parent, std::vector<assets::LayoutProperty> props = {}) {
  return {std::move(name), kind, parent, std::move(props)};
}
assets::LayoutProperty geometry(std::int32_t l, std::int32_t t, std::int32_t w, std::int32_t h) {
  // The long flag stays false here; the encoder works out the form from the numbers, as the
  // geometry test below shows.
  return {P::Geometry, forms::GeometryValue{l, t, w, h, false}};
}

std::vector<std::uint8_t> codesAfter(const std::vector<std::uint8_t>& block, const forms::Record& r,
                                     std::size_t count) {
  // Uses just the low two bytes of the record's size, which is enough for the tiny records built
  // here but not for one of 65536 bytes or more.
  const std::size_t end = r.offset + (block[r.offset] | (block[r.offset + 1] << 8));
  return {block.begin() + static_cast<std::ptrdiff_t>(end), block.begin() + static_cast<std::ptrdiff_t>(end + count)};
}

TEST(Encoder, StructureCodesFollowTheTreeOfContainers) {
  // window > frame > picture box > label, then a shape beside the frame: the
  // label closes two containers at once.
  const std::vector<LayoutRecord> layout{rec("W", Kind::Window, -1), rec("F", Kind::Frame, 0),
                                         rec("B", Kind::PictureBox, 1), rec("L", Kind::Label, 2),
                                         rec("S", Kind::Shape, 0), rec("E", Kind::PictureBox, 0)};
  const auto block = assets::encodeDescription(layout, SmallPictures{}.files());
  const auto d = forms::readDescription(block);
  ASSERT_EQ(d.records.size(), 6u);
  EXPECT_EQ(block[4], 5);  // controls, not counting the window
  // W, F and B each open with 0x01. L closes B and F with two 0x02 and goes on to S with 0x03. E
  // is a picture box without children and gets no 0x01, so it is having children, not the kind,
  // that opens a container.
  const std::vector<std::vector<std::uint8_t>> codes{{0x01}, {0x01}, {0x01}, {0x02, 0x02, 0x03}, {0x03}, {0x02, 0x04}};
  for (std::size_t i = 0; i < codes.size(); ++i) {
    EXPECT_EQ(codesAfter(block, d.records[i], codes[i].size()), codes[i]) << layout[i].name;
    EXPECT_EQ(d.records[i].parent, layout[i].parent) << layout[i].name;
  }
  EXPECT_EQ(block.back(), 0x04);
  // Reads one byte of the last record's size, so that record must stay under 256 bytes. The 2
  // stands for its codes, 0x02 and 0x04.
  EXPECT_EQ(block.size(), d.records[5].offset + (block[d.records[5].offset]) + 2u);
}

TEST(Encoder, LoneWindowEndsTheBlockRightAfterItsRecord) {
  const std::vector<LayoutRecord> layout{rec("W", Kind::Window, -1)};
  const auto block = assets::encodeDescription(layout, SmallPictures{}.files());
  const auto d = forms::readDescription(block);
  ASSERT_EQ(d.records.size(), 1u);
  EXPECT_EQ(block[4], 0);
  EXPECT_EQ(block.back(), 0x04);
  // The end code follows the record's 0xFF directly: with no children nothing was opened, so there
  // is no 0x02 to close it.
  EXPECT_EQ(block[block.size() - 2], 0xFF);
}

TEST(Encoder, PropertiesAreStoredInAscendingOpcodesWhateverTheirOrder) {
  const std::vector<LayoutRecord> layout{
      rec("W", Kind::Window, -1,
          {{P::WindowByte4A, std::uint8_t{0}}, {P::Caption, forms::TextValue{"t"}}, {P::Picture, PictureSlot::Map},
           {P::BackColour, forms::ColourValue{5}}}),
      rec("L", Kind::Label, 0,
          {{P::Font, forms::FontValue{1, 204, 0, 400, 82500, "Arial"}}, {P::TabIndex, std::int16_t{3}},
           {P::Caption, forms::TextValue{"c"}}})};
  const auto d = forms::readDescription(assets::encodeDescription(layout, SmallPictures{}.files()));
  const auto opcodes = [](const forms::Record& r) {
    std::vector<int> out;
    for (const auto& p : r.props) out.push_back(p.opcode);
    return out;
  };
  // The window's properties were given as 0x4A, 0x01, 0x23, 0x03, so both the first and the last
  // have to move.
  EXPECT_EQ(opcodes(d.records[0]), (std::vector<int>{0x01, 0x03, 0x23, 0x4A}));
  EXPECT_EQ(opcodes(d.records[1]), (std::vector<int>{0x01, 0x12, 0x25}));
}

TEST(Encoder, GeometryTakesTheLongFormOnlyWhereAValueDoesNotFitSixteenBits) {
  struct Case {
    // The cases leave the flag inside this value at its default; the expected form stands beside
    // it in longForm.
    forms::GeometryValue g;
    bool longForm;
  };
  // The cases sit on both edges: 32767 and -32767 still take the short form, while -32768 already
  // takes the long one. Each of the four numbers is the one out of range in some case.
  const std::vector<Case> cases{
      {{0, 0, 32767, 10}, false},      {{-32767, -5, 1, 1}, false}, {{0, 0, 245745, 10500}, true},
      {{-32768, 0, 1, 1}, true},       {{0, 40000, 1, 1}, true},    {{0, 0, 1, -70000}, true},
  };
  for (const auto& c : cases) {
    const std::vector<LayoutRecord> layout{rec("W", Kind::Window, -1), rec("S", Kind::Shape, 0, {{P::Geometry, c.g}})};
    const auto block = assets::encodeDescription(layout, SmallPictures{}.files());
    const auto d = forms::readDescription(block);
    const auto& got = std::get<forms::GeometryValue>(d.records[1].props.at(0).value);
    EXPECT_EQ(got.longForm, c.longForm) << c.g.left << " " << c.g.top << " " << c.g.width << " " << c.g.height;
    // The numbers are compared apart from the flag, as they must come back the same in either
    // form.
    EXPECT_EQ(std::tie(got.left, got.top, got.width, got.height), std::tie(c.g.left, c.g.top, c.g.width, c.g.height));
  }
}

// Each layout breaks one rule and is otherwise kept small, so the error can be traced to that
// rule. The last two go one byte past what a one-byte and a two-byte length can hold, 255 and
// 65535. In the case of the child not next to its container, the shape has already closed the
// frame when the label asks for it.
TEST(Encoder, RefusesLayoutsTheBlockCannotHold) {
  const auto window = rec("W", Kind::Window, -1);
  struct Case {
    const char* what;
    std::vector<LayoutRecord> layout;
  };
  const std::vector<Case> cases{
      {"no window first", {rec("L", Kind::Label, -1)}},
      {"second window", {window, rec("X", Kind::Window, 0)}},
      {"property the kind lacks", {window, rec("S", Kind::Shape, 0, {{P::Caption, forms::TextValue{"x"}}})}},
      {"font on a shape",
       {window, rec("S", Kind::Shape, 0, {{P::Font, forms::FontValue{1, 204, 0, 400, 82500, "Arial"}}})}},
      {"tab index on a shape", {window, rec("S", Kind::Shape, 0, {{P::TabIndex, std::int16_t{1}}})}},
      {"value of the wrong form", {window, rec("L", Kind::Label, 0, {{P::Caption, forms::ColourValue{1}}})}},
      {"same opcode twice",
       {window, rec("L", Kind::Label, 0, {geometry(0, 0, 1, 1), geometry(1, 1, 1, 1)})}},
      {"container without a record before it", {window, rec("L", Kind::Label, 3)}},
      {"child not next to its container",
       {window, rec("F", Kind::Frame, 0), rec("S", Kind::Shape, 0), rec("L", Kind::Label, 1)}},
      {"face name over 255 bytes",
       {window, rec("L", Kind::Label, 0, {{P::Font, forms::FontValue{1, 204, 0, 400, 1, std::string(256, 'a')}}})}},
      {"text over 65535 bytes",
       {window, rec("L", Kind::Label, 0, {{P::Caption, forms::TextValue{std::string(65536, 'a')}}})}},
  };
  for (const auto& c : cases)
    EXPECT_THROW(assets::encodeDescription(c.layout, SmallPictures{}.files()), assets::EncodeError) << c.what;
}

}  // namespace
