// The generated description of the program's window, read and built: the records
// in stored order and the controls with the places, colours, fonts and pictures
// that the window's layout gives them. Skipped where the block has not been
// generated (a build without the generator).
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "forms/controls.hpp"
#include "forms/picture_box.hpp"

namespace forms {
namespace {

using format::Kind;

std::vector<std::uint8_t> storedBlock() {
  std::ifstream in(MF_DESCRIPTION_BIN, std::ios::binary | std::ios::ate);
  if (!in) return {};
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(in.tellg()));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

class StoredBlock : public ::testing::Test {
 protected:
  void SetUp() override {
    block = storedBlock();
    if (block.empty()) GTEST_SKIP() << "no generated description at " << MF_DESCRIPTION_BIN;
    d = readDescription(block);
    tree = buildControls(d);
  }
  std::vector<std::uint8_t> block;
  Description d;
  ControlTree tree;
};

struct Expected {
  const char* name;
  Kind kind;
  int parent;
  Rect rect;
  int tab;
  std::uint32_t back, fore;
  const char* face;
  std::uint32_t size;
  bool bold;
};

constexpr std::uint32_t kTeal = 0x808000, kWhite = 0xFFFFFF, kSilver = 0xC0C0C0, kNavy = 0x800000;
const char* const kSans = "MS Sans Serif";

const Expected kControls[] = {
    {"Zelvar", Kind::Window, -1, {0, 0, 1007, 735}, 0, kTeal, 0x404040, "Arial", 97500, true},
    {"CmdSlow", Kind::CommandButton, 0, {856, 624, 65, 33}, 16, kSilver, 0, kSans, 120000, true},
    {"CmdFast", Kind::CommandButton, 0, {632, 624, 65, 33}, 15, kSilver, 0, kSans, 120000, true},
    {"Picture4", Kind::PictureBox, 0, {944, 176, 16383, 700}, 14, kSilver, 0, kSans, 82500, false},
    {"Frame1", Kind::Frame, 0, {470, 220, 89, 305}, 9, kTeal, kWhite, "Arial", 142500, true},
    {"Option4", Kind::OptionButton, 4, {24, 213, 41, 41}, 13, kTeal, kWhite, "Arial", 142500, true},
    {"Option3", Kind::OptionButton, 4, {24, 160, 41, 41}, 12, kTeal, kWhite, "Arial", 142500, true},
    {"Option2", Kind::OptionButton, 4, {24, 107, 41, 41}, 11, kTeal, kWhite, "Arial", 142500, true},
    {"Option1", Kind::OptionButton, 4, {24, 53, 41, 41}, 10, kTeal, kWhite, "Arial", 142500, true},
    {"Picture3", Kind::PictureBox, 0, {54, 224, 400, 300}, 8, kSilver, 0, kSans, 82500, false},
    {"Picture2", Kind::PictureBox, 0, {992, 416, 16383, 2500}, 7, kSilver, 0, kSans, 82500, false},
    {"Picture1", Kind::PictureBox, 0, {574, 224, 400, 300}, 4, kWhite, 0, kSans, 82500, false},
    {"Label2", Kind::Label, 11, {24, 208, 197, 17}, 6, kWhite, kWhite, kSans, 82500, false},
    {"Label5", Kind::Label, 11, {180, 212, 9, 13}, 5, kWhite, kWhite, kSans, 82500, false},
    {"cmdPause", Kind::CommandButton, 0, {680, 560, 193, 29}, 3, kSilver, 0, kSans, 120000, true},
    {"cmdEnd", Kind::CommandButton, 0, {904, 560, 69, 29}, 2, kSilver, 0, kSans, 120000, true},
    {"cmdStart", Kind::CommandButton, 0, {574, 560, 69, 29}, 1, kSilver, 0, kSans, 120000, true},
    {"Label7", Kind::Label, 0, {144, 550, 230, 39}, 19, kSilver, kNavy, "Times New Roman", 202500, true},
    {"Label6", Kind::Label, 0, {48, 652, 25, 33}, 18, kTeal, 0, kSans, 120000, false},
    {"Label3", Kind::Label, 0, {78, 656, 121, 17}, 17, kTeal, 0, kSans, 82500, false},
    {"Shape2", Kind::Shape, 0, {20, 20, 984, 706}, -1, kSilver, 0, kSans, 82500, false},
    {"Shape1", Kind::Shape, 0, {10, 10, 1004, 726}, -1, kSilver, 0, kSans, 82500, false},
    {"Label1", Kind::Label, 0, {193, 64, 638, 77}, 0, kSilver, kNavy, "Times New Roman", 480000, true},
};

TEST_F(StoredBlock, ControlsAsLaidOut) {
  ASSERT_EQ(tree.controls.size(), std::size(kControls));
  for (std::size_t i = 0; i < std::size(kControls); ++i) {
    const Expected& e = kControls[i];
    const Control& c = *tree.controls[i];
    SCOPED_TRACE(e.name);
    EXPECT_EQ(c.name, e.name);
    EXPECT_EQ(c.kind, e.kind);
    EXPECT_EQ(d.records[i].parent, e.parent);
    EXPECT_EQ(c.rect, e.rect);
    EXPECT_EQ(c.tabIndex, e.tab);
    EXPECT_EQ(c.backColour, e.back);
    EXPECT_EQ(c.foreColour, e.fore);
    EXPECT_EQ(c.font.face, e.face);
    EXPECT_EQ(c.font.size, e.size);
    EXPECT_EQ(c.font.bold, e.bold);
  }
}

TEST_F(StoredBlock, WindowAndItsFrame) {
  Window& w = tree.window();
  EXPECT_EQ(w.caption, "MANDELBROT SET");
  EXPECT_EQ(w.clientArea, (Rect{3, 22, 1007, 735}));
  EXPECT_TRUE(w.sizable);
  EXPECT_TRUE(w.centred);
  EXPECT_EQ(w.icon.type(), PictureType::Icon);
  EXPECT_EQ(w.icon.width(), 32);
  EXPECT_EQ(w.icon.file().size(), 766u);
  // The length field counts from itself to the last byte; the block ends 02 04.
  std::uint32_t length = block[89] | block[90] << 8 | block[91] << 16 | static_cast<std::uint32_t>(block[92]) << 24;
  EXPECT_EQ(length, block.size() - 89);
  EXPECT_EQ(block[block.size() - 2], 0x02);
  EXPECT_EQ(block.back(), 0x04);
  EXPECT_EQ(d.records[2].offset - d.records[1].offset - 1, 62u);  // CmdSlow's record and its one code
}

TEST_F(StoredBlock, CaptionsKeepTheirSpaces) {
  const std::pair<const char*, const char*> captions[] = {
      {"Frame1", "   Path  "}, {"Option4", " 4"}, {"Option3", " 3"},     {"Option2", " 2"},
      {"Option1", " 1"},       {"Label5", "x"},   {"cmdPause", "P a u s e"}, {"cmdEnd", "Exit"},
      {"cmdStart", "Start"},   {"CmdFast", "Fast"}, {"CmdSlow", "Slow"},  {"Label1", " MANDELBROT SET"},
  };
  for (auto [name, caption] : captions) EXPECT_EQ(tree.find(name)->caption, caption) << name;
  std::string scale = "  0" + std::string(23, ' ') + "1" + std::string(24, ' ') + "2" + std::string(23, ' ') + "3";
  EXPECT_EQ(scale.size(), 76u);
  EXPECT_EQ(tree.find("Label2")->caption, scale);
}

TEST_F(StoredBlock, PlacesInTheWindow) {
  EXPECT_EQ(tree.find("Option1")->windowRect(), (Rect{494, 273, 41, 41}));
  EXPECT_EQ(tree.find("Option2")->windowRect(), (Rect{494, 327, 41, 41}));
  EXPECT_EQ(tree.find("Option3")->windowRect(), (Rect{494, 380, 41, 41}));
  EXPECT_EQ(tree.find("Option4")->windowRect(), (Rect{494, 433, 41, 41}));
  EXPECT_EQ(tree.find("Label2")->windowRect(), (Rect{598, 432, 197, 17}));
  EXPECT_EQ(tree.find("Label5")->windowRect(), (Rect{754, 436, 9, 13}));
}

TEST_F(StoredBlock, StateOfBoxesOptionsLabelsAndShapes) {
  auto box = [&](const char* n) -> PictureBox& { return dynamic_cast<PictureBox&>(*tree.find(n)); };
  EXPECT_FALSE(box("Picture2").showing());
  EXPECT_FALSE(box("Picture4").showing());
  EXPECT_TRUE(box("Picture1").showing());
  EXPECT_TRUE(box("Picture3").showing());
  EXPECT_EQ(box("Picture1").scaleMode, 3);
  EXPECT_EQ(box("Picture3").scaleMode, 1);
  EXPECT_EQ(box("Picture1").picture->type(), PictureType::Empty);
  for (const char* sheet : {"Picture2", "Picture4"}) {
    const Picture& p = *box(sheet).picture;
    EXPECT_EQ(p.type(), PictureType::Bitmap) << sheet;
    EXPECT_EQ(p.width(), 16379) << sheet;
    EXPECT_EQ(p.height(), 2663) << sheet;
    EXPECT_EQ(p.stride(), 8192u) << sheet;
    EXPECT_EQ(p.file().size(), 21815414u) << sheet;
  }
  EXPECT_EQ(box("Picture3").picture->width(), 401);
  EXPECT_EQ(box("Picture3").picture->height(), 299);

  for (const char* o : {"Option1", "Option2", "Option3", "Option4"})
    EXPECT_EQ(dynamic_cast<OptionButton&>(*tree.find(o)).selected, std::string(o) == "Option1") << o;
  for (const char* l : {"Label1", "Label2", "Label3", "Label5", "Label6", "Label7"})
    EXPECT_EQ(dynamic_cast<Label&>(*tree.find(l)).paintsGround, std::string(l) == "Label1" || std::string(l) == "Label7")
        << l;
  auto shape = [&](const char* n) -> Shape& { return dynamic_cast<Shape&>(*tree.find(n)); };
  EXPECT_EQ(shape("Shape1").lineColour, 0xC0C000u);
  EXPECT_EQ(shape("Shape2").lineColour, 0u);
  EXPECT_EQ(shape("Shape1").lineWidth, 2);
  EXPECT_EQ(shape("Shape2").lineWidth, 2);
}

}  // namespace
}  // namespace forms
