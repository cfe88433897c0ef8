// The headless backend: its virtual clock, the scripted input and the screen.
#include <gtest/gtest.h>

#include "forms/backends/headless_backend.hpp"

namespace forms::testing {
namespace {

// Both clock functions read and advance one shared clock: 100, 100.25, 100.5. The third read
// leaves it at 100.75, so advance(2) brings it to 102.75. Quarters are exact in binary, which is
// why plain equality works.
TEST(HeadlessClock, EveryReadReturnsTheTimeThenAdvances) {
  HeadlessBackend b(100.0, 0.25);
  EXPECT_EQ(b.secondsSinceMidnight(), 100.0f);
  EXPECT_EQ(b.monotonicSeconds(), 100.25);
  EXPECT_EQ(b.secondsSinceMidnight(), 100.5f);
  EXPECT_EQ(b.clockReads(), 3u);
  // With a step of 0 reading no longer moves the time, so the last two reads agree.
  b.setReadStep(0);
  b.advance(2);
  EXPECT_EQ(b.monotonicSeconds(), 102.75);
  EXPECT_EQ(b.monotonicSeconds(), 102.75);
}

TEST(HeadlessClock, TimerStartsAgainAtMidnightButTheMonotonicClockGoesOn) {
  HeadlessBackend b(86399.5, 1.0);
  EXPECT_EQ(b.secondsSinceMidnight(), 86399.5f);
  // 86399.5 + 1 is 86400.5, half a second past the 86400 of a full day, so the time of day reads
  // 0.5. That read advances the clock too, and the monotonic one then gives 86401.5.
  EXPECT_EQ(b.secondsSinceMidnight(), 0.5f);
  EXPECT_EQ(b.monotonicSeconds(), 86401.5);
}

TEST(HeadlessScript, InputIsPendingOnceTheClockHasReachedIt) {
  HeadlessBackend b(10.0, 0.5);
  b.click(11.0, 5, 6);
  // poll() does not move the clock, so it finds nothing at 10.0 however often it is asked; only
  // the two reads below bring the time to 11.0.
  EXPECT_FALSE(b.poll());
  b.secondsSinceMidnight();  // 10.0 -> 10.5
  EXPECT_FALSE(b.poll());
  b.secondsSinceMidnight();  // -> 11.0
  const auto down = b.poll();
  ASSERT_TRUE(down);
  EXPECT_EQ(down->type, InputEvent::Type::MouseDown);
  EXPECT_EQ(down->x, 5);
  EXPECT_EQ(down->y, 6);
  // One click scripts a press and a release for the same time, so the release is due without
  // another clock read.
  const auto up = b.poll();
  ASSERT_TRUE(up);
  EXPECT_EQ(up->type, InputEvent::Type::MouseUp);
  EXPECT_FALSE(b.poll());
}

TEST(HeadlessScript, WaitJumpsToTheNextInputAndEndsWhenNoneIsLeft) {
  // With a read step of 0, only wait() moves the time in this test.
  HeadlessBackend b(10.0, 0.0);
  // Scripted first but due last: events are delivered by time, and only those with equal times
  // keep the order of scripting.
  b.key(30.0, Key::Tab, true);
  b.close(20.0);
  b.mouseDown(20.0, 1, 1);  // same time as the close: after it
  auto e = b.wait();
  ASSERT_TRUE(e);
  EXPECT_EQ(e->type, InputEvent::Type::Close);
  EXPECT_EQ(b.now(), 20.0);
  e = b.wait();
  ASSERT_TRUE(e);
  EXPECT_EQ(e->type, InputEvent::Type::MouseDown);
  e = b.wait();
  ASSERT_TRUE(e);
  EXPECT_EQ(e->type, InputEvent::Type::KeyDown);
  EXPECT_EQ(e->key, Key::Tab);
  EXPECT_TRUE(e->shift);
  EXPECT_EQ(b.now(), 30.0);
  // key() scripts the release along with the press; after it the script is empty and wait()
  // returns nothing instead of blocking.
  EXPECT_EQ(b.wait()->type, InputEvent::Type::KeyUp);
  EXPECT_FALSE(b.wait());
  EXPECT_EQ(b.pendingScript(), 0u);
}

TEST(HeadlessScreen, TheScreenShowsOnlyThePresentedPartsOfTheTarget) {
  HeadlessBackend b;
  b.open(WindowSettings{"T", 8, 4, true, true, nullptr});
  EXPECT_TRUE(b.opened());
  EXPECT_EQ(b.settings().caption, "T");
  Backend::Target t = b.target();
  EXPECT_TRUE(t.fresh);
  ASSERT_EQ(t.pixels.bounds(), (Rect{0, 0, 8, 4}));
  fillPixels(t.pixels, t.pixels.bounds(), 0xFF111111u);
  const Rect all[] = {{0, 0, 8, 4}};
  b.present(all);
  t = b.target();
  EXPECT_FALSE(t.fresh);
  fillPixels(t.pixels, t.pixels.bounds(), 0xFF222222u);
  // These cover (1, 1) to (2, 1) and (6, 3) to (7, 3). The pixel at (3, 1), one to the right of
  // the first, must keep the earlier colour on the screen.
  const Rect some[] = {{1, 1, 2, 1}, {6, 3, 2, 1}};
  b.present(some);
  EXPECT_EQ(b.presents(), 2);
  EXPECT_EQ(b.screen().at(1, 1), 0xFF222222u);
  EXPECT_EQ(b.screen().at(2, 1), 0xFF222222u);
  EXPECT_EQ(b.screen().at(7, 3), 0xFF222222u);
  EXPECT_EQ(b.screen().at(3, 1), 0xFF111111u);
  EXPECT_EQ(b.screen().at(0, 0), 0xFF111111u);
  // The target itself was filled all over, so it holds the new colour even where the screen still
  // shows the old one.
  EXPECT_EQ(b.drawn().at(0, 0), 0xFF222222u);
}

TEST(HeadlessScreen, WithoutAKeptScreenAPresentOnlyEndsTheTargetsFreshness) {
  HeadlessBackend b;
  b.keepScreen(false);
  b.open(WindowSettings{"T", 8, 4, true, true, nullptr});
  fillPixels(b.target().pixels, {0, 0, 8, 4}, 0xFF111111u);
  const Rect all[] = {{0, 0, 8, 4}};
  b.present(all);
  EXPECT_EQ(b.presents(), 1);
  EXPECT_FALSE(b.target().fresh);
  // The target was filled with another colour and presented, yet the screen reads as opaque black:
  // the present was counted but not copied.
  EXPECT_EQ(b.screen().at(0, 0), 0xFF000000u);
}

TEST(HeadlessScreen, AResizeTakenMakesTheTargetAnewAtItsSize) {
  HeadlessBackend b(10.0, 0.0);
  b.open(WindowSettings{"T", 8, 4, true, true, nullptr});
  fillPixels(b.target().pixels, {0, 0, 8, 4}, 0xFF111111u);
  const Rect all[] = {{0, 0, 8, 4}};
  b.present(all);
  // The event's x and y carry the new width and height. Its time equals the clock's, so the next
  // poll() returns it, and the target changes once it has been taken.
  b.at(10.0, InputEvent{InputEvent::Type::Resize, 5, 6});
  ASSERT_TRUE(b.poll());
  const Backend::Target t = b.target();
  EXPECT_TRUE(t.fresh);
  EXPECT_EQ(t.pixels.bounds(), (Rect{0, 0, 5, 6}));
  EXPECT_EQ(t.pixels.at(0, 0), 0xFF000000u);  // nothing of the old picture
  // A screen of the new size shows only what is presented on it.
  const Rect part[] = {{0, 0, 1, 1}};
  b.present(part);
  EXPECT_EQ(b.screen().width(), 5);
  EXPECT_EQ(b.screen().height(), 6);
  EXPECT_EQ(b.screen().at(0, 0), 0xFF000000u);
}

TEST(HeadlessErrors, AreRecordedInsteadOfShown) {
  HeadlessBackend b;
  // The title and the text are joined with ": " into one recorded string.
  b.showError("prog", "Overflow: too big");
  ASSERT_EQ(b.errors().size(), 1u);
  EXPECT_EQ(b.errors()[0], "prog: Overflow: too big");
}

}  // namespace
}  // namespace forms::testing
