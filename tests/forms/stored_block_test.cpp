// The generated description of the program's window, read and built: the controls
// in stored order with the places, colours, fonts and pictures that the window's
// layout (tests/support) gives them, and the kinds' defaults where it stores
// nothing. The build always generates the block, so a missing one fails here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/controls.hpp"
#include "forms/picture_box.hpp"
#include "testing/file_bytes.hpp"
#include "tests/support/window_layout.hpp"

namespace forms {
namespace {

using format::Kind;
using testsupport::LaidOut;

// Reads and builds everything afresh for each test, so no test sees another's changes. An
// exception from reading or building fails the test in SetUp, and its body does not run.
class StoredBlock : public ::testing::Test {
 protected:
  void SetUp() override {
    block = testsupport::fileBytes(MF_DESCRIPTION_BIN);
    d = readDescription(block);
    tree = buildControls(d);
  }
  // Members are destroyed in reverse order: the tree first, then the description it was built
  // from, then the bytes that was read from. Keep them declared in this order.
  std::vector<std::uint8_t> block;
  Description d;
  ControlTree tree;
};

// Where a row stores nothing, the control shows its kind's default.
constexpr std::uint32_t kDefaultBack = testsupport::kSilver, kDefaultFore = 0;
constexpr testsupport::LaidOutFont kDefaultFont{"MS Sans Serif", 82500, false};

// The rectangle expected for a layout row. The window's own left and top are ignored and its
// rectangle starts at 0, 0; other controls keep their stored place.
Rect pixels(const LaidOut& c) {
  if (c.kind == Kind::Window) return {0, 0, pixelsFromTwips(c.width), pixelsFromTwips(c.height)};
  return {pixelsFromTwips(c.left), pixelsFromTwips(c.top), pixelsFromTwips(c.width), pixelsFromTwips(c.height)};
}

TEST_F(StoredBlock, ControlsAsLaidOut) {
  const auto& layout = testsupport::windowLayout();
  // Stops the test on a mismatch, because the loop uses one index for both lists and would
  // otherwise run past the shorter tree.
  ASSERT_EQ(tree.controls.size(), layout.size());
  for (std::size_t i = 0; i < layout.size(); ++i) {
    const LaidOut& e = layout[i];
    const Control& c = *tree.controls[i];
    SCOPED_TRACE(e.name);
    EXPECT_EQ(c.name, e.name);
    EXPECT_EQ(c.kind, e.kind);
    // A control without a parent is expected to have an empty container name in the layout.
    EXPECT_EQ(c.parent == nullptr ? "" : c.parent->name, e.container);
    EXPECT_EQ(c.rect, pixels(e));
    EXPECT_EQ(c.tabIndex, e.tab);
    EXPECT_EQ(c.backColour, e.back.value_or(kDefaultBack));
    EXPECT_EQ(c.foreColour, e.fore.value_or(kDefaultFore));
    const testsupport::LaidOutFont font = e.font.value_or(kDefaultFont);
    EXPECT_EQ(c.font.face, font.face);
    EXPECT_EQ(c.font.size, font.size);
    EXPECT_EQ(c.font.bold, font.bold);
    EXPECT_EQ(c.showing(), e.shown);
  }
}

// Captions arrive as they are stored, leading and trailing spaces kept.
TEST_F(StoredBlock, CaptionsKeepTheirSpaces) {
  // Counts the captions compared, so that a layout whose captions were all skipped as empty could
  // not pass unnoticed. Adding or removing a captioned row means changing the 14 below.
  int held = 0;
  for (const LaidOut& e : testsupport::windowLayout()) {
    if (e.caption == nullptr || *e.caption == '\0') continue;
    EXPECT_EQ(tree.find(e.name)->caption, e.caption) << e.name;
    ++held;
  }
  EXPECT_EQ(held, 14);
  EXPECT_EQ(tree.find("Label2")->caption.size(), 76u);
}

TEST_F(StoredBlock, WindowAndItsFrame) {
  Window& w = tree.window();
  EXPECT_EQ(w.clientArea, (Rect{3, 22, 1007, 735}));
  EXPECT_TRUE(w.sizable);
  EXPECT_TRUE(w.centred);
  EXPECT_EQ(w.icon.type(), PictureType::Icon);
  EXPECT_EQ(w.icon.width(), 32);
  EXPECT_EQ(w.icon.file().size(), testsupport::laidOut("Zelvar").pictureBytes);
}

TEST_F(StoredBlock, PlacesInTheWindow) {
  // The four tops are 54, 53 and 53 pixels apart, so each place is written out instead of being
  // derived from a fixed step.
  EXPECT_EQ(tree.find("Option1")->windowRect(), (Rect{494, 273, 41, 41}));
  EXPECT_EQ(tree.find("Option2")->windowRect(), (Rect{494, 327, 41, 41}));
  EXPECT_EQ(tree.find("Option3")->windowRect(), (Rect{494, 380, 41, 41}));
  EXPECT_EQ(tree.find("Option4")->windowRect(), (Rect{494, 433, 41, 41}));
  EXPECT_EQ(tree.find("Label2")->windowRect(), (Rect{598, 432, 197, 17}));
  EXPECT_EQ(tree.find("Label5")->windowRect(), (Rect{754, 436, 9, 13}));
}

// Checks what only some kinds have; the properties common to all are compared in
// ControlsAsLaidOut. Casting to a reference throws if a control's class does not match its kind,
// which fails the test.
TEST_F(StoredBlock, StateOfBoxesOptionsLabelsAndShapes) {
  for (const LaidOut& e : testsupport::windowLayout()) {
    SCOPED_TRACE(e.name);
    Control& c = *tree.find(e.name);
    switch (e.kind) {
      case Kind::PictureBox: {
        auto& box = dynamic_cast<PictureBox&>(c);
        EXPECT_EQ(box.scaleMode, e.scaleMode);
        // A row with no picture bytes must still give a picture object, of type Empty, since the
        // pointer is followed in either case.
        if (e.pictureBytes == 0)
          EXPECT_EQ(box.picture->type(), PictureType::Empty);
        else
          EXPECT_EQ(box.picture->file().size(), e.pictureBytes);
        break;
      }
      case Kind::OptionButton: EXPECT_EQ(dynamic_cast<OptionButton&>(c).selected, e.selected); break;
      case Kind::Label: EXPECT_EQ(dynamic_cast<Label&>(c).paintsGround, e.paintsGround); break;
      case Kind::Shape:
        EXPECT_EQ(dynamic_cast<Shape&>(c).lineColour, e.lineColour.value_or(0));
        EXPECT_EQ(dynamic_cast<Shape&>(c).lineWidth, e.lineWidth);
        break;
      default: break;
    }
  }
  auto box = [&](const char* n) -> PictureBox& { return dynamic_cast<PictureBox&>(*tree.find(n)); };
  EXPECT_FALSE(box("Picture2").showing());
  EXPECT_FALSE(box("Picture4").showing());
  EXPECT_TRUE(box("Picture1").showing());
  EXPECT_TRUE(box("Picture3").showing());
  // Both hidden boxes hold bitmaps of the same size. A row of 16379 pixels at 4 bits needs 8189.5
  // bytes, so 8190, padded to 8192.
  for (const char* sheet : {"Picture2", "Picture4"}) {
    const Picture& p = *box(sheet).picture;
    EXPECT_EQ(p.type(), PictureType::Bitmap) << sheet;
    EXPECT_EQ(p.width(), 16379) << sheet;
    EXPECT_EQ(p.height(), 2663) << sheet;
    EXPECT_EQ(p.stride(), 8192u) << sheet;
  }
  EXPECT_EQ(box("Picture3").picture->width(), 401);
  EXPECT_EQ(box("Picture3").picture->height(), 299);
}

}  // namespace
}  // namespace forms
