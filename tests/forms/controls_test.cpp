// Controls built from the fixture: the stored values where the records hold them,
// the kinds' defaults elsewhere, pixels from twips, containers and pictures.
#include <gtest/gtest.h>

#include "forms/controls.hpp"
#include "forms/errors.hpp"
#include "forms/picture_box.hpp"
#include "tests/forms/fixture.hpp"

namespace forms {
namespace {

struct Built {
  testing::Fixture f = testing::makeFixture();
  Description d = readDescription(f.block);
  ControlTree tree = buildControls(d);

  template <class T>
  T& get(std::string_view name) {
    Control* c = tree.find(name);
    EXPECT_NE(c, nullptr) << name;
    auto* t = dynamic_cast<T*>(c);
    EXPECT_NE(t, nullptr) << name << " has the wrong class";
    return *t;
  }
};

TEST(Controls, WindowFromItsRecord) {
  Built b;
  Window& w = b.tree.window();
  EXPECT_EQ(w.name, "Zelvar");
  EXPECT_EQ(w.parent, nullptr);
  EXPECT_EQ(w.caption, "Tiny");
  EXPECT_EQ(w.backColour, 0x00808000u);
  EXPECT_EQ(w.foreColour, 0x00404040u);
  EXPECT_EQ(w.clientArea, (Rect{3, 22, 300, 200}));
  EXPECT_EQ(w.rect, (Rect{0, 0, 300, 200}));
  EXPECT_EQ(w.windowRect(), (Rect{0, 0, 300, 200}));
  EXPECT_TRUE(w.sizable);
  EXPECT_TRUE(w.centred);
  EXPECT_EQ(w.font.face, "Arial");
  EXPECT_EQ(w.font.size, 97500u);
  EXPECT_TRUE(w.font.bold);
  EXPECT_EQ(w.font.pixelHeight(), 13);
  EXPECT_EQ(w.icon.type(), PictureType::Icon);
  EXPECT_EQ(w.icon.width(), 2);
  EXPECT_EQ(w.icon.file().data(), b.f.block.data() + b.f.at.at("icon"));
}

TEST(Controls, OtherWindowBorderAndPosition) {
  testing::Fixture f = testing::makeFixture();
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
  for (std::size_t i = 0; i < 11; ++i) {
    EXPECT_EQ(b.tree.controls[i]->name, names[i]);
    EXPECT_EQ(b.tree.controls[i]->index, static_cast<int>(i));
    EXPECT_EQ(b.tree.controls[i]->kind, b.d.records[i].kind);
  }
  b.get<PictureBox>("Picture1");
  b.get<Label>("Label2");
  b.get<Frame>("Frame1");
  b.get<OptionButton>("Option2");
  b.get<CommandButton>("cmdStart");
  b.get<Shape>("Shape2");

  Control& pic1 = b.get<PictureBox>("Picture1");
  Control& frame = b.get<Frame>("Frame1");
  Window& w = b.tree.window();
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
  EXPECT_EQ(b.tree.find("CmdStart"), nullptr);
  EXPECT_EQ(b.tree.find("Picture"), nullptr);
  EXPECT_EQ(b.tree.find(""), nullptr);
}

TEST(Controls, PictureBoxesStoredAndDefault) {
  Built b;
  auto& pic1 = b.get<PictureBox>("Picture1");
  EXPECT_EQ(pic1.rect, (Rect{100, 20, 100, 80}));
  EXPECT_EQ(pic1.backColour, 0x00FFFFFFu);
  EXPECT_EQ(pic1.tabIndex, 4);
  EXPECT_EQ(pic1.scaleMode, 3);
  EXPECT_TRUE(pic1.visible);
  EXPECT_EQ(pic1.font.face, "MS Sans Serif");
  EXPECT_EQ(pic1.font.pixelHeight(), 11);
  EXPECT_FALSE(pic1.font.bold);
  ASSERT_NE(pic1.picture, nullptr);
  EXPECT_EQ(pic1.picture->type(), PictureType::Bitmap);
  EXPECT_EQ(pic1.picture->width(), 3);
  EXPECT_EQ(pic1.picture->index(0, 1), 9);
  // A view into the block, not a copy.
  EXPECT_EQ(pic1.picture->file().data(), b.f.block.data() + b.f.at.at("bitmap"));

  auto& pic2 = b.get<PictureBox>("Picture2");
  EXPECT_EQ(pic2.rect, (Rect{992, 416, 16383, 2500}));
  EXPECT_FALSE(pic2.visible);
  EXPECT_FALSE(pic2.showing());
  EXPECT_EQ(pic2.scaleMode, 1);
  EXPECT_EQ(pic2.backColour, 0x00C0C0C0u);
  ASSERT_NE(pic2.picture, nullptr);
  EXPECT_EQ(pic2.picture->type(), PictureType::Empty);
}

TEST(Controls, ABoxKeepsItsDrawingWhateverItStoresAt0B) {
  testing::Fixture f = testing::makeFixture();
  f.block[f.at.at("rec1.op0B") + 1] = 0;
  ControlTree tree = buildControls(readDescription(f.block));
  auto& box = dynamic_cast<PictureBox&>(*tree.find("Picture1"));
  constexpr std::uint32_t kRed = 0x000000FF;
  ASSERT_EQ(box.pset(2, 5.f, 6.f, kRed), Status::Ok);
  (void)box.takeDirty();  // the compositor has shown it
  EXPECT_EQ(box.canvas().at(5, 6), pixelFromColour(kRed));
}

TEST(Controls, LabelsStoredAndDefault) {
  Built b;
  auto& l1 = b.get<Label>("Label1");
  EXPECT_EQ(l1.caption, "\u0410\u0431 0\uFFFD");
  EXPECT_EQ(l1.backColour, 0x00FFFFFFu);
  EXPECT_EQ(l1.foreColour, 0x00800000u);
  EXPECT_EQ(l1.rect, (Rect{24, 213, 197, 17}));
  EXPECT_EQ(l1.windowRect(), (Rect{124, 233, 197, 17}));
  EXPECT_TRUE(l1.paintsGround);
  EXPECT_EQ(l1.tabIndex, 6);
  EXPECT_EQ(l1.font.face, "Times New Roman");
  EXPECT_TRUE(l1.font.bold);
  EXPECT_EQ(l1.font.pixelHeight(), 27);

  auto& l2 = b.get<Label>("Label2");
  EXPECT_EQ(l2.caption, "x");
  EXPECT_EQ(l2.rect, (Rect{180, 212, 9, 13}));
  EXPECT_EQ(l2.backColour, 0x00C0C0C0u);
  EXPECT_EQ(l2.foreColour, 0u);
  EXPECT_FALSE(l2.paintsGround);
  EXPECT_EQ(l2.font.face, "MS Sans Serif");
  EXPECT_EQ(l2.font.size, 82500u);
  EXPECT_FALSE(l2.font.bold);
  EXPECT_EQ(l2.tabIndex, 0);
}

TEST(Controls, FrameAndOptionButtons) {
  Built b;
  auto& frame = b.get<Frame>("Frame1");
  EXPECT_EQ(frame.caption, "   Path  ");
  EXPECT_EQ(frame.rect, (Rect{10, 30, 89, 150}));
  EXPECT_EQ(frame.backColour, 0x00808000u);
  EXPECT_EQ(frame.foreColour, 0x00FFFFFFu);
  EXPECT_EQ(frame.tabIndex, 9);
  EXPECT_EQ(frame.font.pixelHeight(), 19);

  auto& o1 = b.get<OptionButton>("Option1");
  EXPECT_EQ(o1.caption, " 1");
  EXPECT_TRUE(o1.selected);
  EXPECT_EQ(o1.rect, (Rect{24, 53, 41, 41}));
  EXPECT_EQ(o1.windowRect(), (Rect{34, 83, 41, 41}));
  EXPECT_EQ(o1.backColour, 0x00808000u);
  EXPECT_EQ(o1.tabIndex, 10);

  auto& o2 = b.get<OptionButton>("Option2");
  EXPECT_FALSE(o2.selected);
  EXPECT_EQ(o2.rect, (Rect{24, 107, 41, 41}));
  EXPECT_EQ(o2.backColour, 0x00C0C0C0u);
  EXPECT_EQ(o2.foreColour, 0u);
  EXPECT_EQ(o2.font.face, "MS Sans Serif");
  EXPECT_EQ(o2.tabIndex, 11);
}

TEST(Controls, CommandButtonDefaultsToGreyAndBlack) {
  Built b;
  auto& start = b.get<CommandButton>("cmdStart");
  EXPECT_EQ(start.caption, "Start");
  EXPECT_EQ(start.rect, (Rect{574, 560, 69, 29}));
  EXPECT_EQ(start.backColour, 0x00C0C0C0u);
  EXPECT_EQ(start.foreColour, 0u);
  EXPECT_EQ(start.tabIndex, 1);
  EXPECT_EQ(start.font.face, "MS Sans Serif");
  EXPECT_TRUE(start.font.bold);
  EXPECT_EQ(start.font.pixelHeight(), 16);
  EXPECT_FALSE(start.pressed);
}

TEST(Controls, ShapesStoredAndDefault) {
  Built b;
  auto& s1 = b.get<Shape>("Shape1");
  EXPECT_EQ(s1.lineColour, 0x00C0C000u);
  EXPECT_EQ(s1.lineWidth, 2);
  EXPECT_EQ(s1.rect, (Rect{10, 10, 280, 180}));
  EXPECT_EQ(s1.tabIndex, -1);
  auto& s2 = b.get<Shape>("Shape2");
  EXPECT_EQ(s2.lineColour, 0u);
  EXPECT_EQ(s2.lineWidth, 1);
  EXPECT_EQ(s2.rect, (Rect{0, -1, 300, 200}));
  EXPECT_EQ(s2.tabIndex, -1);
}

TEST(Controls, HiddenContainerHidesItsChildren) {
  Built b;
  Control* label = b.tree.find("Label1");
  EXPECT_TRUE(label->showing());
  b.tree.find("Picture1")->visible = false;
  EXPECT_FALSE(label->showing());
  EXPECT_TRUE(label->visible);
}

TEST(Controls, MalformedPicturesRejectedWhereTheyLie) {
  {
    testing::Fixture f = testing::makeFixture();
    f.block[f.at.at("bitmap")] = 'C';
    Description d = readDescription(f.block);
    try {
      buildControls(d);
      FAIL() << "bad bitmap accepted";
    } catch (const DescriptionError& e) {
      EXPECT_EQ(e.offset(), f.at.at("bitmap")) << e.what();
      EXPECT_NE(std::string(e.what()).find("signature"), std::string::npos) << e.what();
    }
  }
  {
    testing::Fixture f = testing::makeFixture();
    f.block[f.at.at("icon") + 2] = 2;  // type 2 is a cursor
    Description d = readDescription(f.block);
    try {
      buildControls(d);
      FAIL() << "bad icon accepted";
    } catch (const DescriptionError& e) {
      EXPECT_EQ(e.offset(), f.at.at("icon") + 2) << e.what();
    }
  }
}

// Descriptions put together in code rather than read from a block.
TEST(Controls, InconsistentDescriptionsRejected) {
  const testing::Fixture f = testing::makeFixture();  // the pictures are views into its block
  Description wrongForm = readDescription(f.block);
  wrongForm.records[8].props[0].value = ColourValue{1};  // cmdStart's caption
  EXPECT_THROW(buildControls(wrongForm), DescriptionError);

  Description laterContainer = readDescription(f.block);
  laterContainer.records[2].parent = 5;
  EXPECT_THROW(buildControls(laterContainer), DescriptionError);

  Description noWindow = readDescription(f.block);
  noWindow.records.erase(noWindow.records.begin());
  EXPECT_THROW(buildControls(noWindow), DescriptionError);
  EXPECT_THROW(buildControls(Description{}), DescriptionError);
}

// Places add up through the containers: a control whose place in the window
// could not be held in an int is refused at its geometry, not summed.
TEST(Controls, PlacesBeyondReachRefusedAtTheirGeometry) {
  const testing::Fixture f = testing::makeFixture();
  Description d = readDescription(f.block);
  for (std::size_t i = 1; i < d.records.size(); ++i) {
    Record& rec = d.records[i];
    rec.parent = static_cast<int>(i) - 1;  // a chain, each inside the one before
    for (Property& p : rec.props)
      if (std::holds_alternative<GeometryValue>(p.value)) p.value = GeometryValue{2147483647, -2147483647, 15, 15, true};
  }
  // 143165576 pixels a level: the fourth level is the first beyond 2^29.
  try {
    buildControls(d);
    FAIL() << "far places accepted";
  } catch (const DescriptionError& e) {
    EXPECT_EQ(e.offset(), f.at.at("rec4.op05")) << e.what();
    EXPECT_NE(std::string(e.what()).find("Frame1"), std::string::npos) << e.what();
  }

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
  };
  const Case cases[] = {
      {"frame sheet's box", 1, 16383, 2500, nullptr},
      {"box one row too many", 1, 16384, 4096 + 1, "rec1.op05"},
      {"box with a huge side", 1, 143165576, 1, "rec1.op05"},
      {"window at the limit", 0, 8192, 8192, nullptr},
      {"window beyond it", 0, 8192, 8193, "rec0.op35"},
      {"label is no drawing", 2, 100000, 100000, nullptr},
  };
  const testing::Fixture f = testing::makeFixture();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Description d = readDescription(f.block);
    for (Property& p : d.records[c.record].props) {
      if (auto* g = std::get_if<GeometryValue>(&p.value)) *g = GeometryValue{0, 0, c.widthPx * 15, c.heightPx * 15, true};
      if (auto* a = std::get_if<ClientAreaValue>(&p.value)) *a = ClientAreaValue{0, 0, c.widthPx * 15, c.heightPx * 15};
    }
    if (c.offsetMark == nullptr) {
      ControlTree tree = buildControls(d);
      EXPECT_EQ(tree.controls[c.record]->rect.w, c.widthPx);
      continue;
    }
    try {
      buildControls(d);
      ADD_FAILURE() << "accepted";
    } catch (const DescriptionError& e) {
      EXPECT_EQ(e.offset(), f.at.at(c.offsetMark)) << e.what();
      EXPECT_NE(std::string(e.what()).find(d.records[c.record].name), std::string::npos) << e.what();
    }
  }

  // Each within the limit, together beyond it: the hidden sheet box Picture2
  // (16383 x 2500) comes after a window and a box of 8192 x 8192 each.
  Description d = readDescription(f.block);
  for (Property& p : d.records[0].props)
    if (p.opcode == 0x35) p.value = ClientAreaValue{0, 0, 8192 * 15, 8192 * 15};
  for (Property& p : d.records[1].props)
    if (p.opcode == 0x05) p.value = GeometryValue{0, 0, 8192 * 15, 8192 * 15, true};
  EXPECT_THROW(
      {
        try {
          buildControls(d);
        } catch (const DescriptionError& e) {
          EXPECT_EQ(e.offset(), f.at.at("rec7.op05")) << e.what();
          throw;
        }
      },
      DescriptionError);
}

TEST(Units, TwipsRoundToTheNearestPixel) {
  const std::pair<std::int32_t, int> cases[] = {
      {0, 0},        {7, 0},         {8, 1},          {15, 1},          {22, 1},
      {23, 2},       {-7, 0},        {-8, -1},        {-22, -1},        {-23, -2},
      {800, 53},     {1600, 107},    {3200, 213},     {2952, 197},      {252, 17},
      {245745, 16383}, {15105, 1007}, {2147483647, 143165576}, {-2147483647 - 1, -143165577},
  };
  for (auto [twips, px] : cases) EXPECT_EQ(pixelsFromTwips(twips), px) << twips;
}

TEST(Units, FontPixelHeightOn96Dpi) {
  const std::pair<std::uint32_t, int> cases[] = {
      {82500, 11}, {97500, 13}, {120000, 16}, {142500, 19}, {202500, 27}, {480000, 64},
      {78750, 11},  // 10.5 px rounds up
      {0, 0},
  };
  for (auto [size, px] : cases) EXPECT_EQ((FontSpec{"Arial", size, false}.pixelHeight()), px) << size;
}

}  // namespace
}  // namespace forms
