// Dispatch on the hand-built window: what makes a click, the order of handlers
// with nested dispatches, the option group, the keyboard, and ending.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "forms/checked.hpp"
#include "test_form.hpp"

namespace forms::testing {
namespace {

TEST(Startup, LoadRunsBeforeTheWindowShowsThenTheWindowOpens) {
  Harness h;
  // Starts as true so that the check below also fails if the load handler never runs.
  bool openedDuringLoad = true;
  h.script.act["Form_Load"] = [&](TestForm&) { openedDuringLoad = h.backend.opened(); };
  const RunResult r = h.run();
  EXPECT_EQ(r.status, 0);
  EXPECT_FALSE(r.error);
  EXPECT_EQ(h.script.joined(), "Form_Load");
  // The load handler counts as nesting level 1, the same as a handler dispatched directly from the
  // event loop.
  EXPECT_EQ(h.script.depth, (std::vector<int>{1}));
  EXPECT_FALSE(openedDuringLoad);
  ASSERT_TRUE(h.backend.opened());
  EXPECT_EQ(h.backend.settings().caption, "HAND");
  EXPECT_EQ(h.backend.settings().width, 200);
  EXPECT_EQ(h.backend.settings().height, 120);
  EXPECT_EQ(h.backend.screen().width(), 200);
  EXPECT_EQ(h.backend.screen().at(1, 1), pixelFromColour(0x00808000));
  EXPECT_EQ(h.runtime().focused(), h.runtime().find("cmdA"));  // lowest tab index that takes focus
}

// The first argument of each call is a time in seconds. Three gestures count: cmdA at 1, cmdC at 5
// and cmdC at 7, which gives the log expected below.
TEST(Click, IsAPressAndAReleaseOnTheSameControl) {
  Harness h;
  h.click(1, "cmdA");
  h.press(2, "cmdA");
  h.release(2, "cmdB");  // released elsewhere: no click
  // No button is held at this point, so a release over the empty window has nothing to complete.
  h.releaseAt(3, 100, 100);
  h.press(4, "Frame1");  // pressed on no button: the release over one is no click
  h.release(4, "cmdB");
  h.press(5, "cmdC");
  h.backend.at(5, InputEvent{InputEvent::Type::MouseMove, 0, 0});
  h.release(5, "cmdC");  // went away and came back: still its click
  // Neither option may react: Option1, selected from the start, must still be selected at the end.
  h.press(6, "Option2");
  h.release(6, "Option3");
  h.press(7, "cmdA");
  h.press(7, "cmdC");  // its release was lost: the second press takes over
  h.release(7, "cmdC");
  h.press(8, "cmdB");
  EXPECT_EQ(h.run().status, 0);
  EXPECT_EQ(h.script.joined(), "Form_Load cmdA cmdC cmdC");
  EXPECT_TRUE(h.control<CommandButton>("cmdB").pressed);  // still held when the input ended
  EXPECT_FALSE(h.control<CommandButton>("cmdA").pressed);
  EXPECT_TRUE(h.control<OptionButton>("Option1").selected);
}

TEST(Dispatch, ANestedDispatchTakesTheNextPendingEventsAndTheOuterGoesOnAfter) {
  Harness h;
  clicksWithNestedDispatch(h);
  EXPECT_EQ(h.run().status, 0);
  EXPECT_EQ(h.script.joined(), "Form_Load cmdA cmdB cmdC cmdA-returned");
  // cmdB and cmdC both run at depth 2, so they follow one another inside cmdA's single dispatch
  // and are not nested in each other. The fifth log entry, cmdA-returned, is no handler call and
  // has no depth.
  EXPECT_EQ(h.script.depth, (std::vector<int>{1, 1, 2, 2}));
}

// Traced on the clock: cmdA runs from 1 to 2, and the click at 1.5 waits, so cmdB starts at 2 with
// depth 1. It spins to 4, past cmdC's click at 3, and its own dispatch then runs cmdC at depth 2.
TEST(Dispatch, InputArrivingWhileAHandlerRunsWaitsForTheNextDispatch) {
  Harness h;
  h.click(1, "cmdA");
  h.click(1.5, "cmdB");  // arrives while cmdA spins
  h.click(3, "cmdC");
  h.script.act["cmdA"] = [](TestForm& f) {
    const double start = f.monotonic();
    // The clock read is the only call in the loop, so it has to move the time on for the loop to
    // end.
    while (f.monotonic() < start + 1.0) {
    }
  };
  h.script.act["cmdB"] = [](TestForm& f) {
    // Spins past cmdC's time, then dispatches: cmdC runs inside.
    const double start = f.monotonic();
    while (f.monotonic() < start + 2.0) {
    }
    f.doEvents();
  };
  EXPECT_EQ(h.run().status, 0);
  EXPECT_EQ(h.script.joined(), "Form_Load cmdA cmdB cmdC");
  EXPECT_EQ(h.script.depth, (std::vector<int>{1, 1, 1, 2}));
}

TEST(Dispatch, IdleLoopWaitsOnTheVirtualClockUntilTheNextInput) {
  Harness h;
  h.click(5000, "cmdA");
  float seen = 0;
  h.script.act["cmdA"] = [&](TestForm& f) { seen = f.timer(); };
  EXPECT_EQ(h.run().status, 0);
  // The tolerance leaves room for float, whose steps near 5000 are about 0.0005. A handler that
  // never ran would leave 0 and fail.
  EXPECT_NEAR(seen, 5000.0f, 0.01f);
}

TEST(OptionGroup, AClickSelectsTheOptionClearsTheOthersAndRunsItsHandler) {
  Harness h;
  // Each handler run adds three entries, one per option, and an entry is true when that option's
  // state is already right. Four clicks give the twelve true values checked below, which proves
  // that the whole group is updated before the handler starts.
  std::vector<bool> seenByHandler;
  for (const char* name : {"Option1", "Option2", "Option3"}) {
    // The name is captured by value because the loop variable is gone by the time the handler
    // runs; the harness and the vector outlive the run and are captured by reference.
    h.script.act[name] = [&, name](TestForm&) {
      for (const char* o : {"Option1", "Option2", "Option3"}) {
        seenByHandler.push_back(h.control<OptionButton>(o).selected == (std::string_view(o) == name));
      }
    };
  }
  h.click(1, "Option2");
  h.click(2, "Option3");
  h.click(3, "Option3");  // already selected: stays so, and its handler runs again
  h.click(4, "Option1");
  EXPECT_EQ(h.run().status, 0);
  EXPECT_EQ(h.script.joined(), "Form_Load Option2 Option3 Option3 Option1");
  EXPECT_EQ(seenByHandler, std::vector<bool>(12, true));
  EXPECT_TRUE(h.control<OptionButton>("Option1").selected);
  EXPECT_FALSE(h.control<OptionButton>("Option2").selected);
  EXPECT_FALSE(h.control<OptionButton>("Option3").selected);
  EXPECT_EQ(h.runtime().focused(), h.runtime().find("Option1"));
}

struct KeyCase {
  const char* name;
  std::vector<std::pair<Key, bool>> keys;  // key, shift
  // Appended directly to "Form_Load", so each handler name needs a leading space, and an empty
  // string means that no handler ran.
  const char* handlers;                    // what ran after the load handler
};
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }


class Keyboard : public ::testing::TestWithParam<KeyCase> {};

// Tab order over the stops: cmdA 1, cmdC 2, cmdB 3, the selected option 5.
TEST_P(Keyboard, MovesFocusAndActivates) {
  Harness h;
  double t = 1;
  // Keys arrive one second apart from time 1, so each is handled before the next one comes.
  for (const auto& [k, shift] : GetParam().keys) h.backend.key(t++, k, shift);
  EXPECT_EQ(h.run().status, 0);
  EXPECT_EQ(h.script.joined(), std::string("Form_Load") + GetParam().handlers);
}

constexpr std::pair<Key, bool> kTab{Key::Tab, false}, kBackTab{Key::Tab, true}, kSpace{Key::Space, false},
    kEnter{Key::Enter, false}, kDown{Key::Down, false}, kUp{Key::Up, false}, kRight{Key::Right, false},
    kLeft{Key::Left, false}, kEscape{Key::Escape, false};

// Focus starts on cmdA. Three tabs pass cmdC and cmdB and reach Option1, where Down selects
// Option2 and Up wraps to Option3; a fourth tab wraps to cmdA. Shift-Tab from cmdA goes straight
// to the group. In the last case Down selects Option2, Tab leaves for cmdA, and Shift-Tab returns
// to Option2, not Option1, so the second Down reaches Option3.
INSTANTIATE_TEST_SUITE_P(
    Table, Keyboard,
    ::testing::Values(KeyCase{"SpaceClicksTheFirstStop", {kSpace}, " cmdA"},
                      KeyCase{"TabThenEnter", {kTab, kEnter}, " cmdC"},
                      KeyCase{"TwoTabs", {kTab, kTab, kSpace}, " cmdB"},
                      KeyCase{"ArrowDownMovesTheSelection", {kTab, kTab, kTab, kDown}, " Option2"},
                      KeyCase{"ArrowUpWraps", {kTab, kTab, kTab, kUp}, " Option3"},
                      KeyCase{"ArrowsBothWays", {kTab, kTab, kTab, kRight, kRight, kRight, kLeft},
                              " Option2 Option3 Option1 Option3"},
                      KeyCase{"TabWrapsPastTheLastStop", {kTab, kTab, kTab, kTab, kSpace}, " cmdA"},
                      KeyCase{"ShiftTabGoesBack", {kBackTab, kDown}, " Option2"},
                      KeyCase{"SpaceOnAnOptionDoesNothing", {kBackTab, kSpace, kEscape}, ""},
                      KeyCase{"ArrowOnAButtonDoesNothing", {kDown, kRight}, ""},
                      // The group's stop follows its selection.
                      KeyCase{"GroupStopIsTheSelectedOption", {kBackTab, kDown, kTab, kBackTab, kDown},
                              " Option2 Option3"}),
    [](const ::testing::TestParamInfo<KeyCase>& p) { return std::string(p.param.name); });

// Without the change of focus, the space would go to cmdA, where focus starts, and the log would
// end in cmdA.
TEST(Focus, APressOnAButtonTakesTheFocus) {
  Harness h;
  h.click(1, "cmdB");
  h.backend.key(2, Key::Space);
  EXPECT_EQ(h.run().status, 0);
  EXPECT_EQ(h.script.joined(), "Form_Load cmdB cmdB");
}

TEST(Ending, EndInANestedDispatchUnwindsEveryHandler) {
  Harness h;
  clicksWithNestedDispatch(h);
  // Has to come after clicksWithNestedDispatch, so that this action is the one in force for cmdB
  // when the run starts.
  h.script.act["cmdB"] = [](TestForm& f) { f.end(); };
  const RunResult r = h.run();
  EXPECT_EQ(r.status, 0);
  EXPECT_FALSE(r.error);
  EXPECT_TRUE(h.backend.errors().empty());
  // Neither cmdC nor cmdA-returned may appear: ending leaves cmdA in the middle of its dispatch
  // call and does not let it carry on.
  EXPECT_EQ(h.script.joined(), "Form_Load cmdA cmdB");
  EXPECT_EQ(h.runtime().nesting(), 0);
}

TEST(Ending, ClosingTheWindowInsideAHandlerEndsAtOnce) {
  Harness h;
  h.click(1, "cmdA");
  h.backend.close(3);
  h.click(4, "cmdB");
  h.script.act["cmdA"] = [](TestForm& f) {
    // A pass that dispatches once per step and never checks the window.
    for (int i = 0; i < 1000; ++i) {
      const double start = f.monotonic();
      while (f.monotonic() < start + 0.1) {
      }
      f.doEvents();
    }
    f.script.log.push_back("cmdA-finished");
  };
  const RunResult r = h.run();
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(h.script.joined(), "Form_Load cmdA");
  EXPECT_LT(h.backend.now(), 4.0);
}

TEST(Ending, CloseSkipsInputQueuedBeforeIt) {
  Harness h;
  h.click(1, "cmdA");
  h.click(2, "cmdB");
  // Given the same time as the click on cmdB but queued after it, so the close must win although
  // the click comes first.
  h.backend.close(2);
  h.script.act["cmdA"] = [](TestForm& f) {
    const double start = f.monotonic();
    // Spins from 1 to 6, so both the click and the close are pending when the dispatch begins.
    while (f.monotonic() < start + 5) {
    }
    f.doEvents();  // finds the click on cmdB and the close behind it
    f.script.log.push_back("cmdA-returned");
  };
  EXPECT_EQ(h.run().status, 0);
  EXPECT_EQ(h.script.joined(), "Form_Load cmdA");
}

TEST(Nesting, HandlersDeeperThanTheBoundRaiseOutOfStack) {
  Harness h;
  h.options.maxNesting = 3;
  // All five clicks are due at once, so each cmdA finds the next one pending in its own dispatch.
  // With a bound of 3, the handlers run at depths 1, 2 and 3, and the fourth raises the error
  // before it is recorded.
  for (int i = 0; i < 5; ++i) h.click(1, "cmdA");
  h.script.act["cmdA"] = [](TestForm& f) { f.doEvents(); };
  ::testing::internal::CaptureStderr();
  const RunResult r = h.run();
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.error, ErrorKind::OutOfStack);
  // The report goes to standard error once, followed by a newline and nothing else.
  EXPECT_EQ(err, r.report + "\n");
  EXPECT_EQ(h.script.depth, (std::vector<int>{1, 1, 2, 3}));
  // The count must return to zero even though an error, not a normal return, left the nested
  // handlers.
  EXPECT_EQ(h.runtime().nesting(), 0);
}

TEST(AfterHandler, RunsAfterTheLoadHandlerAndEachDispatchedHandler) {
  Harness h;
  std::vector<std::string> seen;
  h.options.afterHandler = [&](Runtime&) { seen.push_back(h.script.log.back()); };
  h.click(1, "cmdA");
  h.click(1, "Option2");
  h.script.act["cmdA"] = [](TestForm& f) { f.doEvents(); };
  EXPECT_EQ(h.run().status, 0);
  // The hook notes the latest log entry, not the handler that just finished. Option2 runs inside
  // cmdA and is noted after its own return; when cmdA then returns, the latest entry is still
  // Option2, hence the repeat.
  EXPECT_EQ(seen, (std::vector<std::string>{"Form_Load", "Option2", "Option2"}));
}

// A resize gives the window a new target, holding nothing, of any size: all
// of it is painted again and shown, the boxes' drawings included.
class ResizeTest : public ::testing::TestWithParam<Rect> {};

TEST_P(ResizeTest, PaintsAndShowsTheWholeNewTarget) {
  const Rect size = GetParam();
  Harness h;
  h.script.act["Form_Load"] = [](TestForm& f) { check(f.pictureBox("Picture1").pset(2, 2.f, 2.f, 255), "PSet"); };
  h.backend.at(2, InputEvent{InputEvent::Type::Resize, size.w, size.h});
  EXPECT_EQ(h.run().status, 0);
  ASSERT_EQ(h.backend.screen().width(), size.w);
  ASSERT_EQ(h.backend.screen().height(), size.h);
  // The last present must be a single rectangle covering the new size, because nothing of the old
  // target carries over.
  EXPECT_EQ(h.backend.presented.back(), std::vector<Rect>{size});
  EXPECT_EQ(h.backend.screen().pixels(), h.backend.drawn().pixels());
  // The bottom right corner holds the window's background, which for 260 by 150 lies outside the
  // stored 200 by 120.
  EXPECT_EQ(h.backend.screen().at(size.w - 1, size.h - 1), pixelFromColour(0x00808000));
  // Both points lie inside even the smallest size, 150 by 100, so the drawing made in the load
  // handler is checked in every case.
  EXPECT_EQ(h.backend.screen().at(112, 42), pixelFromColour(255));      // the view's dot
  EXPECT_EQ(h.backend.screen().at(113, 42), pixelFromColour(0x00FFFFFF));  // and its ground
}

INSTANTIATE_TEST_SUITE_P(WindowEvents, ResizeTest,
                         ::testing::Values(Rect{0, 0, 260, 150},    // larger than stored
                                           Rect{0, 0, 200, 120},    // the same size, made anew
                                           Rect{0, 0, 150, 100}),   // smaller, the view cut off
                         [](const ::testing::TestParamInfo<Rect>& p) {
                           return std::to_string(p.param.w) + "x" + std::to_string(p.param.h);
                         });

TEST(WindowEvents, ExposeShowsTheWholeTargetAgain) {
  Harness h;
  h.backend.at(2, InputEvent{InputEvent::Type::Expose});
  EXPECT_EQ(h.run().status, 0);
  // Entry 0 is the present from opening the window and entry 1 the answer to the expose. The check
  // is fatal because the next line indexes entry 1.
  ASSERT_EQ(h.backend.presented.size(), 2u);
  EXPECT_EQ(h.backend.presented[1], (std::vector<Rect>{{0, 0, 200, 120}}));
}

}  // namespace
}  // namespace forms::testing
