// What reaches the screen: picture boxes show their canvases with their labels
// over them, hidden boxes never show nor get a canvas, and a small drawing
// presents only the pixels that changed.
#include <gtest/gtest.h>

#include "forms/checked.hpp"
#include "test_form.hpp"
#include "testing/fixture.hpp"

namespace forms::testing {
namespace {

// Picture1 stands at (110, 40), 40 x 30; Label1 at (5, 5) inside it, 10 x 8.
constexpr int kViewX = 110, kViewY = 40;

void copySheetIntoView(TestForm& f) {
  PictureRef sheet;
  check(f.pictureBox("Picture2").getPicture(sheet), "Picture");
  check(f.pictureBox("Picture1").paintPicture(sheet, 0, 0, {}, {}, {}, {}, {}, {}, {}), "PaintPicture");
}

TEST(Compositor, ShowsTheViewWithItsLabelOverItAndNeverTheHiddenBox) {
  Harness h;
  h.script.act["Form_Load"] = copySheetIntoView;
  ASSERT_EQ(h.run().status, 0);
  const Canvas& screen = h.backend.screen();
  const Rect label{5, 5, 10, 8};
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 40; ++x) {
      std::uint32_t want = pixelFromColour(0x00FFFFFF);
      if (x < 16 && y < 8) want = kStandardPalette[sheetIndex(x, y)];
      if (label.contains(x, y)) want = pixelFromColour(0x00404040);
      ASSERT_EQ(screen.at(kViewX + x, kViewY + y), want) << x << ", " << y;
    }
  }
  // The hidden sheet sits at the window's corner: the ground shows there.
  EXPECT_EQ(screen.at(3, 3), pixelFromColour(0x00808000));
  EXPECT_FALSE(h.control<PictureBox>("Picture2").hasCanvas());
  // Everything composed was presented.
  EXPECT_EQ(screen.pixels(), h.backend.drawn().pixels());
}

TEST(Compositor, ADotPresentsOnlyItsPixelsAndItsClearOnlyThoseAgain) {
  Harness h;
  h.backend.key(1, Key::Space);  // clicks cmdA without a pressed look to repaint
  h.backend.key(2, Key::Space);
  int step = 0;
  h.script.act["cmdA"] = [&](TestForm& f) {
    PictureBox& view = f.pictureBox("Picture1");
    check(view.cls(), "Cls");
    check(view.pset(2, step == 0 ? 20.f : 30.f, 20.f, 255), "PSet");
    ++step;
    f.doEvents();
  };
  ASSERT_EQ(h.run().status, 0);
  // The first show, then one present per dispatch inside cmdA; the dispatch
  // around it changes nothing more.
  ASSERT_EQ(h.backend.presented.size(), 3u);
  EXPECT_EQ(h.backend.presented[1], (std::vector<Rect>{{kViewX + 20, kViewY + 20, 1, 1}}));
  // The old dot cleared and the new one set: their bounding box in the box.
  EXPECT_EQ(h.backend.presented[2], (std::vector<Rect>{{kViewX + 20, kViewY + 20, 11, 1}}));
  EXPECT_EQ(h.backend.screen().at(kViewX + 20, kViewY + 20), pixelFromColour(0x00FFFFFF));
  EXPECT_EQ(h.backend.screen().at(kViewX + 30, kViewY + 20), pixelFromColour(255));
}

TEST(Compositor, APressedButtonIsRepaintedOnPressAndRelease) {
  Harness h;
  h.press(1, "cmdB");
  h.release(2, "cmdB");
  ASSERT_EQ(h.run().status, 0);
  const Rect button = h.runtime().find("cmdB")->windowRect();
  ASSERT_EQ(h.backend.presented.size(), 3u);
  // The press also moved the focus from cmdA.
  const std::vector<Rect>& pressed = h.backend.presented[1];
  EXPECT_NE(std::find(pressed.begin(), pressed.end(), button), pressed.end());
  EXPECT_EQ(h.backend.presented[2], std::vector<Rect>{button});
}

}  // namespace
}  // namespace forms::testing
