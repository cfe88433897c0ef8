// Controls built from the fixture: the stored values where the records hold them,
// the kinds' defaults elsewhere, pixels from twips, containers and pictures.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "forms/controls.hpp"
#include "forms/errors.hpp"
#include "forms/picture_box.hpp"
#include "testing/fixture.hpp"

namespace forms {
namespace {

// The members are initialised in this order, each from the one before: the description is read
// from the fixture's block and the controls are built from the description. Pictures remain views
// into that block, so the fixture has to live as long as the tree.
struct Built {
  testing::Fixture f = testing::makeFixture();
  Description d = readDescription(f.block);
  ControlTree tree = buildControls(d);

  // Finds a control by name and checks its class through dynamic_cast, so a call is itself a test
  // even when its result is dropped.
  template <class T>
  T& get(std::string_view name) {
    Control* c = tree.find(name);
    EXPECT_NE(c, nullptr) << name;
    auto* t = dynamic_cast<T*>(c);
    EXPECT_NE(t, nullptr) << name << " has the wrong class";
    return *t;
  }
};

// The error that refused `d`; nothing when its controls were built.
std::optional<DescriptionError> refusalOf(const Description& d) {
  try {
    buildControls(d);
  } catch (const DescriptionError& e) {
    return e;
  }
  return std::nullopt;
}

TEST(Controls, WindowFromItsRecord) {
  Built b;
  Window& w = b.tree.window();
  EXPECT_EQ(w.name, "Zelvar");
  EXPECT_EQ(w.parent, nullptr);
  EXPECT_EQ(w.caption, "Tiny");
  EXPECT_EQ(w.backColour, 0x00808000u);
  EXPECT_EQ(w.foreColour, 0x00404040u);
  // The client area keeps its stored corner, while rect has the same size but starts at (0, 0).
  // Places of controls in the window are therefore counted from the client area's corner.
  EXPECT_EQ(w.clientArea, (Rect{3, 22, 300, 200}));
  EXPECT_EQ(w.rect, (Rect{0, 0, 300, 200}));
  EXPECT_EQ(w.windowRect(), (Rect{0, 0, 300, 200}));
  EXPECT_TRUE(w.sizable);
  EXPECT_TRUE(w.centred);
  EXPECT_EQ(w.font.face, "Arial");
  // Sizes are in ten-thousandths of a point: 97500 is 9.75 points, which at 96 dpi is 13 pixels.
  EXPECT_EQ(w.font.size, 97500u);
  EXPECT_TRUE(w.font.bold);
  EXPECT_EQ(w.font.pixelHeight(), 13);
  EXPECT_EQ(w.icon.type(), PictureType::Icon);
  EXPECT_EQ(w.icon.width(), 2);
  // Comparing addresses, not contents, shows that the picture refers to the block's own bytes.
  EXPECT_EQ(w.icon.file().data(), b.f.block.data() + b.f.at.at("icon"));
}

TEST(Controls, OtherWindowBorderAndPosition) {
  testing::Fixture f = testing::makeFixture();
  // A mark such as rec0.op0A gives the offset of a property's opcode byte in the block; one
  // further on is its value.
  f.block[f.at.at("rec0.op0A") + 1] = 1;
  f.block[f.at.at("rec0.op46") + 1] = 0;
  ControlTree tree = buildControls(readDescription(f.block));
  EXPECT_FALSE(tree.window().sizable);
  EXPECT_FALSE(tree.window().centred);
}

TEST(Controls, ClassesAndContainersInStoredOrder) {
  Built b;
  ASSERT_EQ(b.tree.controls.size(), 11u);
  const char* names[] = {"Zelvar", "Picture1", "Label1", "Label2", "Frame1", "Option1",
                         "Option2", "Picture2", "cmdStart", "Shape1", "Shape2"};
  // Controls correspond one to one with the records, and index is the record's position, which is
  // also what a child's parent number refers to.
  for (std::size_t i = 0; i < 11; ++i) {
    EXPECT_EQ(b.tree.controls[i]->name, names[i]);
    EXPECT_EQ(b.tree.controls[i]->index, static_cast<int>(i));
    EXPECT_EQ(b.tree.controls[i]->kind, b.d.records[i].kind);
  }
  // These calls are made only for the name and class checks inside get().
  b.get<PictureBox>("Picture1");
  b.get<Label>("Label2");
  b.get<Frame>("Frame1");
  b.get<OptionButton>("Option2");
  b.get<CommandButton>("cmdStart");
  b.get<Shape>("Shape2");

  Control& pic1 = b.get<PictureBox>("Picture1");
  Control& frame = b.get<Frame>("Frame1");
  Window& w = b.tree.window();
  // Only direct children are listed, in stored order; the labels and options appear under their
  // own containers instead.
  EXPECT_EQ(w.children, (std::vector<Control*>{&pic1, &frame, b.tree.find("Picture2"), b.tree.find("cmdStart"),
                                                b.tree.find("Shape1"), b.tree.find("Shape2")}));
  EXPECT_EQ(pic1.children, (std::vector<Control*>{b.tree.find("Label1"), b.tree.find("Label2")}));
  EXPECT_EQ(frame.children, (std::vector<Control*>{b.tree.find("Option1"), b.tree.find("Option2")}));
  EXPECT_EQ(b.tree.find("Label2")->parent, &pic1);
  EXPECT_EQ(b.tree.find("Option1")->parent, &frame);
  EXPECT_EQ(pic1.parent, &w);
}

TEST(Controls, FindIsExact) {
  Built b;
  EXPECT_EQ(b.tree.find("cmdStart"), b.tree.controls[8].get());
  // Case matters, and a mere beginning of a name such as "Picture" finds nothing; a failed search
  // gives nullptr.
  EXPECT_EQ(b.tree.find("CmdStart"), nullptr);
  EXPECT_EQ(b.tree.find("Picture"), nullptr);
  EXPECT_EQ(b.tree.find(""), nullptr);
}

// What every control shows, stored or its kind's default (grey and black,
// 8.25-point MS Sans Serif, tab 0; shapes take no tab).
struct Shown {
  const char* name;
  // The first rectangle is relative to the container, the second to the window. Label1 at (24,
  // 213) inside Picture1 at (100, 20) comes to (124, 233). The sum isn't clipped: Picture1 is only
  // 80 pixels high, yet the label keeps its full rectangle.
  Rect rect, windowRect;
  int tab;
  std::uint32_t back, fore;
  const char* face;
  std::uint32_t size;
  bool bold;
  const char* caption;
};

constexpr std::uint32_t kTeal = 0x00808000, kWhite = 0x00FFFFFF, kGrey = 0x00C0C0C0;
const char* const kSans = "MS Sans Serif";

// A control takes nothing from its container: Option2 lies in the teal Frame1 with its Arial font,
// but shows the grey ground and MS Sans Serif of the defaults.
const Shown kShown[] = {
    {"Picture1", {100, 20, 100, 80}, {100, 20, 100, 80}, 4, kWhite, 0, kSans, 82500, false, ""},
    {"Label1", {24, 213, 197, 17}, {124, 233, 197, 17}, 6, kWhite, 0x00800000, "Times New Roman", 202500, true,
     "\u0410\u0431 0\uFFFD"},
    {"Label2", {180, 212, 9, 13}, {280, 232, 9, 13}, 0, kGrey, 0, kSans, 82500, false, "x"},
    {"Frame1", {10, 30, 89, 150}, {10, 30, 89, 150}, 9, kTeal, kWhite, "Arial", 142500, true, "   Path  "},
    {"Option1", {24, 53, 41, 41}, {34, 83, 41, 41}, 10, kTeal, kWhite, "Arial", 142500, true, " 1"},
    {"Option2", {24, 107, 41, 41}, {34, 137, 41, 41}, 11, kGrey, 0, kSans, 82500, false, " 2"},
    {"Picture2", {992, 416, 16383, 2500}, {992, 416, 16383, 2500}, 7, kGrey, 0, kSans, 82500, false, ""},
    {"cmdStart", {574, 560, 69, 29}, {574, 560, 69, 29}, 1, kGrey, 0, kSans, 120000, true, "Start"},
    {"Shape1", {10, 10, 280, 180}, {10, 10, 280, 180}, -1, kGrey, 0, kSans, 82500, false, ""},
    {"Shape2", {0, -1, 300, 200}, {0, -1, 300, 200}, -1, kGrey, 0, kSans, 82500, false, ""},
};

TEST(Controls, EachShowsItsStoredValuesOrItsKindsDefaults) {
  Built b;
  for (const Shown& e : kShown) {
    // Names the control in any failure below, since the loop runs the same checks for all of them.
    SCOPED_TRACE(e.name);
    const Control& c = *b.tree.find(e.name);
    EXPECT_EQ(c.rect, e.rect);
    EXPECT_EQ(c.windowRect(), e.windowRect);
    EXPECT_EQ(c.tabIndex, e.tab);
    EXPECT_EQ(c.backColour, e.back);
    EXPECT_EQ(c.foreColour, e.fore);
    EXPECT_EQ(c.font.face, e.face);
    EXPECT_EQ(c.font.size, e.size);
    EXPECT_EQ(c.font.bold, e.bold);
    EXPECT_EQ(c.caption, e.caption);
  }
}

// The checks mostly come in pairs of the same kind with different values, so a builder that gave
// every control of a kind the same state would fail.
TEST(Controls, EachKindsOwnStateStoredAndDefault) {
  Built b;
  EXPECT_TRUE(b.get<Label>("Label1").paintsGround);
  EXPECT_FALSE(b.get<Label>("Label2").paintsGround);
  EXPECT_TRUE(b.get<OptionButton>("Option1").selected);
  EXPECT_FALSE(b.get<OptionButton>("Option2").selected);
  EXPECT_FALSE(b.get<CommandButton>("cmdStart").pressed);
  EXPECT_EQ(b.get<Shape>("Shape1").lineColour, 0x00C0C000u);
  EXPECT_EQ(b.get<Shape>("Shape1").lineWidth, 2);
  EXPECT_EQ(b.get<Shape>("Shape2").lineColour, 0u);
  EXPECT_EQ(b.get<Shape>("Shape2").lineWidth, 1);

  auto& pic1 = b.get<PictureBox>("Picture1");
  auto& pic2 = b.get<PictureBox>("Picture2");
  EXPECT_EQ(pic1.scaleMode, 3);
  EXPECT_EQ(pic2.scaleMode, 1);
  EXPECT_TRUE(pic1.showing());
  EXPECT_FALSE(pic2.visible);
  // This box stands directly in the window, so it is its own flag that keeps it from showing.
  EXPECT_FALSE(pic2.showing());
}

TEST(Controls, PictureBoxesHoldTheirPicturesAsViewsIntoTheBlock) {
  Built b;
  const auto& pic1 = b.get<PictureBox>("Picture1");
  ASSERT_NE(pic1.picture, nullptr);
  EXPECT_EQ(pic1.picture->type(), PictureType::Bitmap);
  EXPECT_EQ(pic1.picture->width(), 3);
  EXPECT_EQ(pic1.picture->index(0, 1), 9);
  EXPECT_EQ(pic1.picture->file().data(), b.f.block.data() + b.f.at.at("bitmap"));
  const auto& pic2 = b.get<PictureBox>("Picture2");
  // A box without an image still has a picture object, of type Empty, so its absence isn't told by
  // a null pointer.
  ASSERT_NE(pic2.picture, nullptr);
  EXPECT_EQ(pic2.picture->type(), PictureType::Empty);
}

// Each kind keeps its font at an opcode of its own; a size stored there reaches
// the control (the fixture's picture box stores the default font).
TEST(Controls, StoredFontReachesEveryKind) {
  // Each pair joins the mark of a record's font property to the name of the control built from
  // that record; the opcode differs between most kinds.
  const std::pair<const char*, const char*> fonts[] = {{"rec0.op40", "Zelvar"}, {"rec1.op39", "Picture1"},
                                                      {"rec2.op25", "Label1"},   {"rec4.op1B", "Frame1"},
                                                      {"rec5.op1D", "Option1"},  {"rec8.op1D", "cmdStart"}};
  for (auto [mark, name] : fonts) {
    testing::Fixture f = testing::makeFixture();
    const std::size_t size = f.at.at(mark) + 7;  // opcode, 1, charset, 0, weight, then the size
    // The size is four bytes, lowest first: 0x39 + 0x30 * 256 = 57 + 12288 = 12345.
    f.block[size] = 0x39;  // 12345 ten-thousandths of a point, below any stored size
    f.block[size + 1] = 0x30;
    f.block[size + 2] = 0;
    f.block[size + 3] = 0;
    ControlTree tree = buildControls(readDescription(f.block));
    EXPECT_EQ(tree.find(name)->font.size, 12345u) << name;
  }
}

TEST(Controls, ABoxKeepsItsDrawingWhateverItStoresAt0B) {
  testing::Fixture f = testing::makeFixture();
  // Overwrites the value byte after the opcode, leaving the rest of the record as it was.
  f.block[f.at.at("rec1.op0B") + 1] = 0;
  ControlTree tree = buildControls(readDescription(f.block));
  auto& box = dynamic_cast<PictureBox&>(*tree.find("Picture1"));
  constexpr std::uint32_t kRed = 0x000000FF;
  ASSERT_EQ(box.pset(2, 5.f, 6.f, kRed), Status::Ok);
  (void)box.takeDirty();  // the compositor has shown it
  // Taking the dirty area must not discard the pixels: the dot is still on the canvas afterwards.
  EXPECT_EQ(box.canvas().at(5, 6), pixelFromColour(kRed));
}

TEST(Controls, HiddenContainerHidesItsChildren) {
  Built b;
  Control* label = b.tree.find("Label1");
  EXPECT_TRUE(label->showing());
  // Only the container's flag is cleared. showing() has to take the containers into account, while
  // the label's own visible flag stays true, so the two may differ.
  b.tree.find("Picture1")->visible = false;
  EXPECT_FALSE(label->showing());
  EXPECT_TRUE(label->visible);
}

TEST(Controls, MalformedPicturesRejectedWhereTheyLie) {
  {
    testing::Fixture f = testing::makeFixture();
    // Spoils the first letter of the bitmap's "BM" signature.
    f.block[f.at.at("bitmap")] = 'C';
    const auto e = refusalOf(readDescription(f.block));
    ASSERT_TRUE(e) << "bad bitmap accepted";
    // The offset counts from the start of the block, not of the picture, and points at the very
    // bytes that were refused.
    EXPECT_EQ(e->offset(), f.at.at("bitmap")) << e->what();
    EXPECT_NE(std::string(e->what()).find("signature"), std::string::npos) << e->what();
  }
  {
    testing::Fixture f = testing::makeFixture();
    f.block[f.at.at("icon") + 2] = 2;  // type 2 is a cursor
    const auto e = refusalOf(readDescription(f.block));
    ASSERT_TRUE(e) << "bad icon accepted";
    // Here the refused field lies two bytes into the icon, and the error points at it and not at
    // the icon's start.
    EXPECT_EQ(e->offset(), f.at.at("icon") + 2) << e->what();
  }
}

// Descriptions put together in code rather than read from a block.
TEST(Controls, InconsistentDescriptionsRejected) {
  const testing::Fixture f = testing::makeFixture();  // the pictures are views into its block
  Description wrongForm = readDescription(f.block);
  // The property keeps its place and opcode but now holds a colour where text belongs; the builder
  // has to refuse the mismatch.
  wrongForm.records[8].props[0].value = ColourValue{1};  // cmdStart's caption
  EXPECT_THROW(buildControls(wrongForm), DescriptionError);

  Description laterContainer = readDescription(f.block);
  // Record 2 would lie in record 5, which hasn't been built yet at that point: a container has to
  // come before its contents.
  laterContainer.records[2].parent = 5;
  EXPECT_THROW(buildControls(laterContainer), DescriptionError);

  Description unknownKind = readDescription(f.block);
  unknownKind.records[9].kind = static_cast<format::Kind>(0x05);  // no kind of the encoding
  EXPECT_THROW(buildControls(unknownKind), DescriptionError);

  Description noWindow = readDescription(f.block);
  // Without its first record the list starts with a picture box, and the first record has to be
  // the window. An empty description is refused for want of one too.
  noWindow.records.erase(noWindow.records.begin());
  EXPECT_THROW(buildControls(noWindow), DescriptionError);
  EXPECT_THROW(buildControls(Description{}), DescriptionError);
}

// Places add up through the containers: a control whose place in the window
// could not be held in an int is refused at its geometry, not summed.
TEST(Controls, PlacesBeyondReachRefusedAtTheirGeometry) {
  const testing::Fixture f = testing::makeFixture();
  Description d = readDescription(f.block);
  // Starts at 1 because record 0 is the window, which has no container.
  for (std::size_t i = 1; i < d.records.size(); ++i) {
    Record& rec = d.records[i];
    rec.parent = static_cast<int>(i) - 1;  // a chain, each inside the one before
    // Only the value is replaced; the property keeps the offset it was read from, which the error
    // reports below. 2147483647 twips at 15 to the pixel round to 143165576 pixels.
    for (Property& p : rec.props)
      if (std::holds_alternative<GeometryValue>(p.value)) p.value = GeometryValue{2147483647, -2147483647, 15, 15, true};
  }
  // 143165576 pixels a level: the fourth level is the first beyond 2^29.
  const auto e = refusalOf(d);
  ASSERT_TRUE(e) << "far places accepted";
  EXPECT_EQ(e->offset(), f.at.at("rec4.op05")) << e->what();
  EXPECT_NE(std::string(e->what()).find("Frame1"), std::string::npos) << e->what();

  // Leaves the window and the first three controls of the chain.
  d.records.resize(4);  // three levels still fit
  ControlTree tree = buildControls(d);
  EXPECT_EQ(tree.controls[3]->windowRect(), (Rect{3 * 143165576, -3 * 143165576, 1, 1}));
}

// The window and the picture boxes get pixels of their own: a size no
// allocation could hold is refused where it is stored; other controls and
// sizes up to a frame sheet's box pass.
TEST(Controls, DrawingsTooLargeToHoldRefusedAtTheirSize) {
  struct Case {
    const char* name;
    std::size_t record;
    std::int32_t widthPx, heightPx;
    const char* offsetMark;  // nullptr: accepted
    const char* message;
  };
  // The limit applies to the area: 8192 x 8192 and 16384 x 4096 are both 67,108,864 pixels, and
  // one more row on either is too much. The label is far larger but passes, as it has no pixels of
  // its own.
  const Case cases[] = {
      {"frame sheet's box", 1, 16383, 2500, nullptr, nullptr},
      {"box one row too many", 1, 16384, 4096 + 1, "rec1.op05", "picture box Picture1 is 16384 x 4097 pixels"},
      {"box with a huge side", 1, 143165576, 1, "rec1.op05", "picture box Picture1 is 143165576 x 1 pixels"},
      {"window at the limit", 0, 8192, 8192, nullptr, nullptr},
      {"window beyond it", 0, 8192, 8193, "rec0.op35", "window Zelvar is 8192 x 8193 pixels"},
      {"label is no drawing", 2, 100000, 100000, nullptr, nullptr},
  };
  const testing::Fixture f = testing::makeFixture();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Description d = readDescription(f.block);
    for (Property& p : d.records[c.record].props) {
      // A box stores its size as geometry and the window as a client area, so both forms are
      // handled. Multiplying by 15 turns pixels into twips; even 143165576 * 15 = 2147483640 still
      // fits in 32 bits.
      if (auto* g = std::get_if<GeometryValue>(&p.value)) *g = GeometryValue{0, 0, c.widthPx * 15, c.heightPx * 15, true};
      if (auto* a = std::get_if<ClientAreaValue>(&p.value)) *a = ClientAreaValue{0, 0, c.widthPx * 15, c.heightPx * 15};
    }
    if (c.offsetMark == nullptr) {
      ControlTree tree = buildControls(d);
      EXPECT_EQ(tree.controls[c.record]->rect.w, c.widthPx);
      continue;
    }
    const auto e = refusalOf(d);
    if (!e) {
      // Records the failure and goes on, so that one wrongly accepted case doesn't hide the
      // remaining ones.
      ADD_FAILURE() << "accepted";
      continue;
    }
    EXPECT_EQ(e->offset(), f.at.at(c.offsetMark)) << e->what();
    EXPECT_NE(std::string(e->what()).find(c.message), std::string::npos) << e->what();
  }

  // Each within the limit, together beyond it: the hidden sheet box Picture2
  // (16383 x 2500) comes after a window and a box of 8192 x 8192 each.
  Description d = readDescription(f.block);
  // Only the sizes of records 0 and 1 change; Picture2 keeps what the fixture stores.
  for (Property& p : d.records[0].props)
    if (p.opcode == 0x35) p.value = ClientAreaValue{0, 0, 8192 * 15, 8192 * 15};
  for (Property& p : d.records[1].props)
    if (p.opcode == 0x05) p.value = GeometryValue{0, 0, 8192 * 15, 8192 * 15, true};
  const auto e = refusalOf(d);
  ASSERT_TRUE(e) << "accepted";
  // The window and the first box, 134,217,728 pixels together, still pass. Picture2 brings the
  // total to 175,175,228 and is refused at its own geometry, although it is hidden and within the
  // limit by itself.
  EXPECT_EQ(e->offset(), f.at.at("rec7.op05")) << e->what();
}

TEST(Units, TwipsRoundToTheNearestPixel) {
  // Fifteen twips make a pixel, so no whole number of twips falls exactly between two pixels: 22
  // is 1.47 and gives 1, 23 is 1.53 and gives 2, and negative values mirror this. At the two ends
  // of the range, adding half a pixel in 32 bits before dividing would overflow.
  const std::pair<std::int32_t, int> cases[] = {
      {0, 0},        {7, 0},         {8, 1},          {15, 1},          {22, 1},
      {23, 2},       {-7, 0},        {-8, -1},        {-22, -1},        {-23, -2},
      {800, 53},     {1600, 107},    {3200, 213},     {2952, 197},      {252, 17},
      {245745, 16383}, {15105, 1007}, {2147483647, 143165576}, {-2147483647 - 1, -143165577},
  };
  for (auto [twips, px] : cases) EXPECT_EQ(pixelsFromTwips(twips), px) << twips;
}

TEST(Units, FontPixelHeightOn96Dpi) {
  // At 96 dpi the height is size / 7500: 82500 gives 11 and 480000 gives 64. A size of zero gives
  // height zero.
  const std::pair<std::uint32_t, int> cases[] = {
      {82500, 11}, {97500, 13}, {120000, 16}, {142500, 19}, {202500, 27}, {480000, 64},
      {78750, 11},  // 10.5 px rounds up
      {0, 0},
  };
  for (auto [size, px] : cases) EXPECT_EQ((FontSpec{"Arial", size, false}.pixelHeight()), px) << size;
}

}  // namespace
}  // namespace forms
