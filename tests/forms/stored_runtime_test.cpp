// The runtime on a stored description (the small hand-written fixture): what it
// builds, opens and dispatches, and the description errors it lets through.
#include <gtest/gtest.h>

#include <array>
#include <span>
#include <vector>

#include "fixture.hpp"
#include "forms/backends/headless_backend.hpp"
#include "forms/runtime.hpp"

namespace forms::testing {
namespace {

class FixtureForm : public Form {
 public:
  FixtureForm(Runtime& rt, std::vector<std::string>& log) : Form(rt), log_(log) {}
  static std::span<const Binding<FixtureForm>> bindings() {
    static constexpr std::array<Binding<FixtureForm>, 3> kBindings{{
        {"Zelvar", Event::Load, &FixtureForm::Form_Load},
        {"cmdStart", Event::Click, &FixtureForm::cmdStart_Click},
        {"Option2", Event::Click, &FixtureForm::Option2_Click},
    }};
    return kBindings;
  }
  void Form_Load() { log_.push_back("Form_Load"); }
  void cmdStart_Click() { log_.push_back("cmdStart"); }
  void Option2_Click() { log_.push_back("Option2"); }

 private:
  std::vector<std::string>& log_;
};

TEST(StoredRuntime, BuildsOpensAndDispatches) {
  const Fixture f = makeFixture();
  HeadlessBackend backend(0.0);
  Runtime rt(f.block, backend);
  EXPECT_EQ(rt.pictureBox("Picture1").runtime, &rt);
  EXPECT_EQ(rt.pictureBox("Picture2").runtime, &rt);
  backend.key(1, Key::Space);  // the first stop is cmdStart, outside the client area
  // Option2 stands at (34, 137) in the window, 41 x 41, under both shapes'
  // rectangles, which must let the click through.
  backend.click(2, 50, 150);
  std::vector<std::string> log;
  const RunResult r = rt.run<FixtureForm>(log);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"Form_Load", "cmdStart", "Option2"}));
  EXPECT_EQ(backend.settings().caption, "Tiny");
  EXPECT_EQ(backend.settings().width, 300);
  EXPECT_EQ(backend.settings().height, 200);
  EXPECT_TRUE(backend.settings().sizable);
  EXPECT_TRUE(backend.settings().centred);
  ASSERT_NE(backend.settings().icon, nullptr);
  EXPECT_EQ(backend.settings().icon->type(), PictureType::Icon);
  EXPECT_TRUE(static_cast<OptionButton*>(rt.find("Option2"))->selected);
  EXPECT_FALSE(static_cast<OptionButton*>(rt.find("Option1"))->selected);
  // Picture1 shows its stored 3 x 2 picture at (100, 20); the hidden box has no canvas.
  EXPECT_EQ(backend.screen().at(100, 20), kStandardPalette[1]);
  EXPECT_EQ(backend.screen().at(102, 21), kStandardPalette[15]);
  EXPECT_FALSE(rt.pictureBox("Picture2").hasCanvas());
}

TEST(StoredRuntime, AMalformedBlockIsRefusedByTheConstructor) {
  Fixture f = makeFixture();
  f.block.resize(f.block.size() - 1);  // no end code
  fixLengthField(f.block);
  HeadlessBackend backend;
  EXPECT_THROW(Runtime(f.block, backend), DescriptionError);
  EXPECT_FALSE(backend.opened());
}

}  // namespace
}  // namespace forms::testing
