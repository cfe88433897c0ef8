// The frame delay's six settings, and what "Fast" and "P a u s e" do to a
// running pass.
#include <bit>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "tests/window/session.hpp"

namespace window_test {
namespace {

// Delays are compared by bit pattern, so a setting that is one rounding step off fails instead of
// passing as nearly equal.
std::uint32_t bits(float f) { return std::bit_cast<std::uint32_t>(f); }

TEST(Speed, FastAndSlowWalkTheSixSettingsBothWays) {
  Session s;
  s.build();
  Zelvar z(s.runtime());
  z.Form_Load();
  ASSERT_EQ(bits(z.frameDelay), kDelaySettings[2]);

  // Down to the lowest, where "Fast" stops; then all the way up, where "Slow" stops.
  z.CmdFast_Click();
  EXPECT_EQ(bits(z.frameDelay), kDelaySettings[1]);
  // This click still acts: 0.15f less 0.05 rounds to about 0.100000009, just above the 0.1f
  // threshold. The third click finds about 0.05 and changes nothing.
  z.CmdFast_Click();
  EXPECT_EQ(bits(z.frameDelay), kDelaySettings[0]);
  z.CmdFast_Click();
  EXPECT_EQ(bits(z.frameDelay), kDelaySettings[0]);
  for (int i = 1; i < 6; ++i) {
    z.CmdSlow_Click();
    EXPECT_EQ(bits(z.frameDelay), kDelaySettings[i]) << "slow " << i;
  }
  z.CmdSlow_Click();
  EXPECT_EQ(bits(z.frameDelay), kDelaySettings[5]);
  for (int i = 4; i >= 0; --i) {
    z.CmdFast_Click();
    EXPECT_EQ(bits(z.frameDelay), kDelaySettings[i]) << "fast to " << i;
  }
}

TEST(Speed, ButtonsTouchNothingButTheDelay) {
  Session s;
  s.build();
  Zelvar z(s.runtime());
  z.Form_Load();
  const std::size_t ops = s.runtime().trace().size();
  z.CmdSlow_Click();
  z.CmdFast_Click();
  EXPECT_EQ(s.runtime().trace().size(), ops);
  // A hold is what writes waitStart and a pass is what writes frameNumber; Form_Load draws its
  // frame without either.
  EXPECT_TRUE(forms::isEmpty(z.waitStart));
  EXPECT_EQ(z.frameNumber, 0);
  EXPECT_EQ(z.pathChoice, 1);
}

// Gaps between consecutive frames of path 1, with `act` run at frame `at`'s copy.
std::vector<double> gapsAround(int at, std::function<void(Session&)> act, double step) {
  Session s(step);
  s.build();
  int copies = 0;
  s.onOp = [&](std::string_view control, std::string_view op) {
    if (control != "Picture1" || op != "PaintPicture") return false;
    ++copies;
    // The load copies once too, so copy at + 1 is frame at: with at = 5, the sixth copy acts and
    // the eighth, frame 7, ends the run.
    if (copies == at + 1) act(s);
    if (copies == at + 3) s.clickNow("cmdEnd");
    return false;
  };
  s.play(1);
  const forms::RunResult result = s.run();
  EXPECT_EQ(result.status, 0) << result.report;
  EXPECT_EQ(s.framesDrawn(), loadFrame() + frames(Zelvar::Route::Long, 1, at + 2));
  // Entry 0 is the load's copy, so t[at] is frame at. Keep at at 2 or more, or the first gap
  // starts from the load's copy.
  const auto& t = s.copyTimes();
  return {t[static_cast<std::size_t>(at)] - t[static_cast<std::size_t>(at - 1)],
          t[static_cast<std::size_t>(at + 1)] - t[static_cast<std::size_t>(at)]};
}

// The pass dispatches the click after the copy and before holdFor is given frameDelay, so the same
// frame's wait is already shorter.
TEST(Speed, FastDuringAFrameShortensTheVeryNextWait) {
  const double step = 0.001;
  const auto gaps = gapsAround(5, [](Session& s) { s.clickNow("CmdFast"); }, step);
  const double before = std::bit_cast<float>(kDelaySettings[2]), after = std::bit_cast<float>(kDelaySettings[1]);
  EXPECT_GE(gaps[0], before);
  EXPECT_LE(gaps[0], before + 10 * step);
  EXPECT_GE(gaps[1], after);
  EXPECT_LE(gaps[1], after + 10 * step);
}

TEST(Pause, DuringAPassDelaysTheNextFrameByFiveSecondsAndTheFullDelay) {
  const double step = 0.001;
  const auto gaps = gapsAround(5, [](Session& s) { s.clickNow("cmdPause"); }, step);
  const double delay = std::bit_cast<float>(kDelaySettings[2]);
  EXPECT_GE(gaps[1], 5.0 + delay);
  EXPECT_LE(gaps[1], 5.0 + delay + 10 * step);
  EXPECT_LE(gaps[0], delay + 10 * step);
}

TEST(Pause, HoldsTheIdleWindowFiveSecondsAndHandlesInputAfterwards) {
  Session s(0.001);
  s.build();
  s.click(36001.0, "cmdPause");
  s.click(36002.0, "Option3");  // during the pause
  const forms::RunResult result = s.run();
  ASSERT_EQ(result.status, 0);
  const auto& ends = s.handlerEnds();
  ASSERT_EQ(ends.size(), 3u);
  EXPECT_GE(ends[1].time - 36001.0, 5.0);
  EXPECT_LE(ends[1].time - 36001.0, 5.0 + 0.01);
  // The click due at 36002 has not changed the path yet, because the hold dispatches nothing.
  EXPECT_EQ(ends[1].pathChoice, 1);
  EXPECT_EQ(ends[2].pathChoice, 3);
  EXPECT_GE(ends[2].time, ends[1].time);
  // The pause keeps its first timer reading.
  const Zelvar& z = s.form();
  ASSERT_TRUE(std::holds_alternative<float>(z.waitStart));
  // Singles near 36001 lie about 0.004 apart, so the reading cannot be matched much more closely.
  EXPECT_NEAR(std::get<float>(z.waitStart), 36001.0f, 0.01f);
}

}  // namespace
}  // namespace window_test
