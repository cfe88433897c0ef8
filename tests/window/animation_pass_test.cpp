// The animation pass on the virtual clock: which frames it draws, how long it
// waits, how clicks reach it, and how nested passes share the frame counter.
#include <algorithm>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "tests/window/session.hpp"

namespace window_test {
namespace {

using Route = Zelvar::Route;

constexpr double kStartDelay = 0.15000000596046448;

// Runs `body` the moment the view's k-th copy (the load's is the first) begins.
void atCopy(Session& s, int k, std::function<void()> body) {
  auto previous = s.onOp;
  int copies = 0;
  s.onOp = [k, copies, body, previous](std::string_view control, std::string_view op) mutable {
    if (control == "Picture1" && op == "PaintPicture" && ++copies == k) body();
    return previous ? previous(control, op) : false;
  };
}

struct PathCase {
  int path;
  int after;
};
void PrintTo(const PathCase& c, std::ostream* os) { *os << "path " << c.path; }

class UndisturbedPass : public ::testing::TestWithParam<PathCase> {};

TEST_P(UndisturbedPass, DrawsEveryFrameOnceWithAFullWaitAfterEach) {
  const PathCase c = GetParam();
  const double step = 0.01;
  Session s(step);
  s.play(c.path);
  const forms::RunResult result = s.run();
  ASSERT_EQ(result.status, 0) << result.report;

  const std::vector<Frame> expected = loadFrame() + pathFrames(c.path);
  EXPECT_EQ(s.framesDrawn(), expected);
  EXPECT_EQ(s.count("Picture3", "PSet"), static_cast<int>(expected.size()) - 1);
  // The short route clears the view before each of its frames.
  EXPECT_EQ(s.count("Picture1", "Cls"), c.path >= 3 ? 80 : 0);

  const HandlerEnd& pass = s.handlerEnds().back();
  EXPECT_EQ(pass.frameNumber, c.after);
  // The last frame and its dot stay in place.
  EXPECT_EQ(s.viewDiffersFrom(expected.back()), 0);
  const auto& trace = s.runtime().trace();
  const auto dot = *std::find_if(trace.rbegin(), trace.rend(), [](const auto& r) { return r.op == "PSet"; });
  const forms::Canvas& map = s.runtime().pictureBox("Picture3").canvas();
  EXPECT_EQ(map.at(static_cast<int>(dot.args[1]), static_cast<int>(dot.args[2])), forms::pixelFromColour(255));

  const auto& t = s.copyTimes();
  for (std::size_t i = 2; i < t.size(); ++i) {
    const double gap = t[i] - t[i - 1];
    ASSERT_GE(gap, kStartDelay) << "before frame " << i;
    ASSERT_LE(gap, kStartDelay + 10 * step) << "before frame " << i;
  }
  // The wait after the last frame runs out before the handler returns.
  EXPECT_GE(pass.time - t.back(), kStartDelay);
}

INSTANTIATE_TEST_SUITE_P(Paths, UndisturbedPass,
                         ::testing::Values(PathCase{1, 321}, PathCase{2, 0}, PathCase{3, 81}, PathCase{4, 0}),
                         [](const auto& i) { return "Path" + std::to_string(i.param.path); });

std::vector<std::array<double, 2>> dots(int path) {
  Session s(0.05);
  s.play(path);
  EXPECT_EQ(s.run().status, 0);
  std::vector<std::array<double, 2>> out;
  for (const auto& r : s.runtime().trace())
    if (r.op == "PSet") out.push_back({r.args[1], r.args[2]});
  return out;
}

TEST(AnimationPass, BackwardPathsShowTheForwardDotsInReverse) {
  for (int path : {1, 3}) {
    auto forward = dots(path);
    auto backward = dots(path + 1);
    std::reverse(backward.begin(), backward.end());
    EXPECT_EQ(forward, backward) << "path " << path;
  }
}

TEST(AnimationPass, ReadingEqualToTheEndOfTheWaitEndsIt) {
  // Every time here is a multiple of the read step, so the sums are exact: the
  // wait ends on the read at which the elapsed time first is not below the delay.
  auto gapWith = [](int slowClicks) {
    Session s(0.125);
    s.build();
    for (int i = 0; i < slowClicks; ++i) s.click(36000.5 + i, "CmdSlow");
    s.play(3, 36010.0);
    EXPECT_EQ(s.run().status, 0);
    return s.copyTimes().at(2) - s.copyTimes().at(1);
  };
  const double at02 = gapWith(1), at025 = gapWith(2), at03 = gapWith(3);
  EXPECT_EQ(at025, at02);           // 0.25 ends on the read that sees exactly 0.25
  EXPECT_EQ(at03, at025 + 0.125);   // 0.3000000119 needs one read more
}

struct NestCase {
  int outer, nested;
  std::vector<Frame> after;  // what the interrupted pass draws once the nested one is over
  int left;                  // frameNumber when the interrupted pass has ended
};

void PrintTo(const NestCase& c, std::ostream* os) { *os << "path " << c.outer << " around " << c.nested; }

class NestedPass : public ::testing::TestWithParam<NestCase> {};

TEST_P(NestedPass, InterruptedPassStepsOnFromWhatTheNestedOneLeft) {
  const NestCase c = GetParam();
  Session s(0.05);
  // "Start" handled in the dispatch after the outer pass's third frame.
  atCopy(s, 4, [&] {
    s.playNow(c.nested);
  });
  s.play(c.outer);
  const forms::RunResult result = s.run();
  ASSERT_EQ(result.status, 0) << result.report;

  std::vector<Frame> outerStart = pathFrames(c.outer);
  outerStart.resize(3);
  EXPECT_EQ(s.framesDrawn(), loadFrame() + outerStart + pathFrames(c.nested) + c.after);

  const auto& ends = s.handlerEnds();
  ASSERT_GE(ends.size(), 2u);
  const HandlerEnd& nested = ends[ends.size() - 2];
  const HandlerEnd& outer = ends.back();
  EXPECT_EQ(outer.frameNumber, c.left);
  EXPECT_EQ(outer.pathChoice, c.nested);
  // The interrupted pass waits its full delay before it steps on.
  EXPECT_GE(outer.time - nested.time, kStartDelay);
  if (!c.after.empty()) {
    const double resumed = s.copyTimes()[s.copyTimes().size() - c.after.size()];
    EXPECT_GE(resumed - nested.time, kStartDelay);
  }
}

INSTANTIATE_TEST_SUITE_P(
    OneLevel, NestedPass,
    ::testing::Values(NestCase{1, 1, {}, 322}, NestCase{1, 2, frames(Route::Long, 1, 320), 321},
                      NestCase{1, 4, frames(Route::Long, 1, 320), 321},
                      NestCase{1, 3, frames(Route::Long, 82, 320), 321},
                      NestCase{2, 1, frames(Route::Long, 320, 1), 0}, NestCase{2, 2, {}, -1},
                      NestCase{2, 4, {}, -1}, NestCase{2, 3, frames(Route::Long, 80, 1), 0},
                      NestCase{3, 1, {}, 322}, NestCase{3, 2, frames(Route::Short, 1, 80), 81},
                      NestCase{3, 4, frames(Route::Short, 1, 80), 81}, NestCase{3, 3, {}, 82},
                      // 320 has no cell on the short sheet: the pass ends there.
                      NestCase{4, 1, {}, 320}, NestCase{4, 2, {}, -1}, NestCase{4, 4, {}, -1},
                      NestCase{4, 3, frames(Route::Short, 80, 1), 0}),
    [](const auto& i) { return "Path" + std::to_string(i.param.outer) + "Around" + std::to_string(i.param.nested); });

TEST(AnimationPass, StartWithPathThreeAfterFrameSixOfPathOne) {
  Session s(0.05);
  atCopy(s, 7, [&] { s.playNow(3); });
  s.play(1);
  ASSERT_EQ(s.run().status, 0);
  EXPECT_EQ(s.framesDrawn(), loadFrame() + frames(Route::Long, 1, 6) + frames(Route::Short, 1, 80) +
                                 frames(Route::Long, 82, 320));
  EXPECT_EQ(s.handlerEnds().back().frameNumber, 321);
}

TEST(AnimationPass, PassesNestedTwoDeepResumeOnlyWithinTheirRoutes) {
  // Path 1 around path 2, itself interrupted by path 4: the middle pass ends at
  // -1, and the outer one starts over from 0, which is off its route.
  Session s(0.05);
  atCopy(s, 4, [&] { s.playNow(2); });
  atCopy(s, 6, [&] { s.playNow(4); });
  s.play(1);
  ASSERT_EQ(s.run().status, 0);
  EXPECT_EQ(s.framesDrawn(), loadFrame() + frames(Route::Long, 1, 3) + frames(Route::Long, 320, 319) +
                                 frames(Route::Short, 80, 1));
  EXPECT_EQ(s.handlerEnds().back().frameNumber, 0);
}

TEST(AnimationPass, ClicksDuringAWaitAreHandledAtTheNextDispatchInClickOrder) {
  Session s(0.01);
  atCopy(s, 5, [&] {  // frame 4: both clicks land in its wait
    s.click(s.backend.now() + 0.05, "Option2");
    s.click(s.backend.now() + 0.06, "Option4");
  });
  s.play(1);
  ASSERT_EQ(s.run().status, 0);
  const auto& ends = s.handlerEnds();
  // load, Option1, the two options inside the pass, then the pass itself
  ASSERT_EQ(ends.size(), 5u);
  EXPECT_EQ(ends[2].nesting, 2);  // inside the pass's dispatch
  EXPECT_EQ(ends[2].frameNumber, 5);
  EXPECT_EQ(ends[2].pathChoice, 2);
  EXPECT_EQ(ends[3].frameNumber, 5);
  EXPECT_EQ(ends[3].pathChoice, 4);
  EXPECT_GE(ends[2].time, s.copyTimes()[5]);
  EXPECT_LT(ends[3].time, s.copyTimes()[6]);
  // The running pass keeps its route and range.
  EXPECT_EQ(s.framesDrawn(), loadFrame() + pathFrames(1));
  EXPECT_EQ(ends[4].frameNumber, 321);
}

TEST(AnimationPass, ClickDuringTheLastWaitIsHandledAfterThePass) {
  Session s(0.01);
  atCopy(s, 81, [&] { s.click(s.backend.now() + 0.05, "Option1"); });
  s.play(3);
  ASSERT_EQ(s.run().status, 0);
  const auto& ends = s.handlerEnds();
  ASSERT_EQ(ends.size(), 4u);
  EXPECT_EQ(ends[2].frameNumber, 81);  // the pass
  EXPECT_EQ(ends[2].pathChoice, 3);
  EXPECT_EQ(ends[3].pathChoice, 1);    // then the option, from the idle loop
  EXPECT_EQ(ends[3].nesting, 1);
}

TEST(AnimationPass, ExitFromANestedPassEndsEverythingWithStatusZero) {
  Session s(0.05);
  atCopy(s, 4, [&] { s.playNow(2); });
  double exitAt = 0;
  atCopy(s, 9, [&] {  // the nested pass's fifth frame
    exitAt = s.backend.now();
    s.clickNow("cmdEnd");
    s.click(exitAt + 0.001, "Option3");  // never handled
  });
  s.play(1);
  const forms::RunResult result = s.run();
  EXPECT_EQ(result.status, 0) << result.report;
  EXPECT_FALSE(result.error.has_value());
  EXPECT_EQ(s.framesDrawn(), loadFrame() + frames(Route::Long, 1, 3) + frames(Route::Long, 320, 316));
  for (const HandlerEnd& e : s.handlerEnds()) EXPECT_LT(e.time, exitAt);
  EXPECT_EQ(s.form().pathChoice, 2);
}

TEST(AnimationPass, NestingPastTheRuntimesBoundIsOutOfStackSpace) {
  Session s(0.05);
  s.options.maxNesting = 5;
  // Every frame's dispatch starts another pass, deeper and deeper.
  s.onOp = [&s](std::string_view control, std::string_view op) {
    if (control == "Picture1" && op == "PaintPicture") s.clickNow("cmdStart");
    return false;
  };
  s.play(1);
  const forms::RunResult result = s.run();
  EXPECT_EQ(result.status, 1);
  ASSERT_TRUE(result.error.has_value());
  EXPECT_EQ(*result.error, forms::ErrorKind::OutOfStack);
  EXPECT_FALSE(result.report.empty());
}

// A failure in the middle of a pass stops it there; what was drawn and stored
// before stays.
struct PassFault {
  const char* name;
  int path;
  const char* control;
  const char* op;
  int occurrence;      // which call of op on control fails, the load's included
  int framesAfterLoad; // frames copied by the pass before the failure
  int points;          // dots set on the map
  int frameNumber;
  bool markerStored;   // the failing frame's dot position was stored
  bool viewCleared;    // the short route's clear ran and no copy followed it
};
void PrintTo(const PassFault& f, std::ostream* os) { *os << f.name; }

class PassFaults : public ::testing::TestWithParam<PassFault> {};

TEST_P(PassFaults, StopThePassAndReachTheErrorReport) {
  const PassFault f = GetParam();
  Session s(0.05);
  int seen = 0;
  s.onOp = [&](std::string_view control, std::string_view op) {
    return control == f.control && op == f.op && ++seen == f.occurrence;
  };
  s.play(f.path);
  const forms::RunResult result = s.run();
  EXPECT_EQ(result.status, 1);
  ASSERT_TRUE(result.error.has_value());
  EXPECT_EQ(*result.error, forms::ErrorKind::FailedCall);
  EXPECT_FALSE(result.report.empty());

  const Zelvar& z = s.form();
  EXPECT_EQ(static_cast<int>(s.framesDrawn().size()) - 1, f.framesAfterLoad);
  EXPECT_EQ(s.count("Picture3", "PSet"), f.points);
  EXPECT_EQ(z.frameNumber, f.frameNumber);
  // The view keeps the last frame that reached it, or the clear that came after it.
  if (f.viewCleared) {
    EXPECT_EQ(s.viewDiffersFromEmpty(), 0);
  } else {
    EXPECT_EQ(s.viewDiffersFrom(s.framesDrawn().back()), 0);
  }
  if (f.markerStored) {
    Zelvar fresh(s.runtime());
    fresh.frameNumber = z.frameNumber;
    fresh.markerStep(f.path >= 3 ? Route::Short : Route::Long);
    EXPECT_EQ(z.markerX, fresh.markerX);
    EXPECT_EQ(z.markerY, fresh.markerY);
  } else if (f.frameNumber == pathFrames(f.path).front().n) {
    EXPECT_TRUE(forms::isEmpty(z.markerX));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Operations, PassFaults,
    ::testing::Values(
        PassFault{"ScaleMode", 1, "Picture3", "ScaleMode", 1, 0, 0, 1, false, false},
        PassFault{"DrawWidth", 2, "Picture3", "DrawWidth", 1, 0, 0, 320, false, false},
        PassFault{"MapCls", 1, "Picture3", "Cls", 1, 0, 0, 1, false, false},
        PassFault{"PSet", 3, "Picture3", "PSet", 1, 0, 0, 1, true, false},
        PassFault{"LaterPSet", 1, "Picture3", "PSet", 7, 6, 6, 7, true, false},
        PassFault{"SheetRead", 1, "Picture2", "Picture", 3, 1, 2, 2, true, false},
        PassFault{"ShortSheetRead", 4, "Picture4", "Picture", 1, 0, 1, 80, true, true},
        PassFault{"Copy", 2, "Picture1", "PaintPicture", 2, 0, 1, 320, true, false},
        PassFault{"ViewCls", 3, "Picture1", "Cls", 5, 4, 5, 5, true, false}),    [](const auto& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace window_test
