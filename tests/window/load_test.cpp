// Start-up: the state the user finds, the view's first frame, and a failure in
// any of the load's four operations.
#include <bit>
#include <cstdint>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "forms/controls.hpp"
#include "tests/window/session.hpp"

namespace window_test {
namespace {

TEST(Load, StartsOnPathOneWithTheMiddleDelayAndNothingElseTouched) {
  Session s;
  const forms::RunResult result = s.run();
  ASSERT_EQ(result.status, 0) << result.report;
  const Zelvar& z = s.form();
  EXPECT_EQ(z.pathChoice, 1);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(z.frameDelay), 0x3E19999Au);
  EXPECT_EQ(z.frameNumber, 0);
  EXPECT_TRUE(forms::isEmpty(z.waitStart));
  EXPECT_TRUE(forms::isEmpty(z.markerX));
  EXPECT_EQ(z.markerY, 0.0);
  auto* option1 = dynamic_cast<forms::OptionButton*>(s.runtime().find("Option1"));
  ASSERT_NE(option1, nullptr);
  EXPECT_TRUE(option1->selected);
  // Nothing is drawn on the map.
  EXPECT_EQ(s.count("Picture3", "PSet"), 0);
}

TEST(Load, ViewShowsTheTopLeftCellOfTheLongSheet) {
  Session s;
  ASSERT_EQ(s.run().status, 0);
  EXPECT_EQ(s.viewDiffersFrom({Zelvar::Route::Long, 1}), 0);

  // And the screen shows it, above the scale labels that stand inside the view.
  const forms::PictureRef sheet = s.runtime().pictureBox("Picture2").picture;
  const forms::Rect r = s.runtime().pictureBox("Picture1").windowRect();
  const forms::Canvas& screen = s.backend.screen();
  int wrong = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 400; ++x) wrong += screen.at(r.x + x, r.y + y) != sheet->pixel(x, y) ? 1 : 0;
  EXPECT_EQ(wrong, 0);
}

struct LoadFault {
  const char* control;  // nullptr: any
  const char* op;
  int opsMade;          // operations the load made, the failing one included
};
void PrintTo(const LoadFault& f, std::ostream* os) { *os << f.op << " fails"; }

class LoadFaults : public ::testing::TestWithParam<LoadFault> {};

// The load's four operations in their order: each, failing, is the last made.
TEST_P(LoadFaults, StopTheLoadThereAndReachTheErrorReport) {
  const LoadFault f = GetParam();
  Session s;
  s.onOp = [&](std::string_view control, std::string_view op) {
    return op == f.op && (f.control == nullptr || control == f.control);
  };
  const forms::RunResult result = s.run();
  EXPECT_EQ(result.status, 1);
  ASSERT_TRUE(result.error.has_value());
  EXPECT_EQ(*result.error, forms::ErrorKind::FailedCall);
  EXPECT_FALSE(result.report.empty());
  ASSERT_EQ(static_cast<int>(s.runtime().trace().size()), f.opsMade);
  EXPECT_EQ(s.runtime().trace().back().status, forms::Status::Injected);

  // What came before the failure stays done.
  const Zelvar& z = s.form();
  EXPECT_EQ(z.pathChoice, 1);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(z.frameDelay), 0x3E19999Au);

  // No frame reached the view: it shows its white back colour.
  EXPECT_EQ(s.runtime().pictureBox("Picture1").picture->type(), forms::PictureType::Empty);
  EXPECT_EQ(s.viewDiffersFromEmpty(), 0);
}

INSTANTIATE_TEST_SUITE_P(EachOperation, LoadFaults,
                         ::testing::Values(LoadFault{nullptr, "LoadPicture", 1},
                                           LoadFault{"Picture1", "SetPicture", 2},
                                           LoadFault{"Picture2", "Picture", 3},
                                           LoadFault{"Picture1", "PaintPicture", 4}),
                         [](const auto& i) { return std::string(i.param.op); });

}  // namespace
}  // namespace window_test
