/*
 * Replays scripted input against a virtual clock and keeps the window's pixels in memory. The
 * script is one queue in time order: poll takes its front once that is due, and wait first moves
 * the clock up to it. Pixels are composed into drawn_ and reach screen_ through present.
 */
#include "forms/backends/headless_backend.hpp"

#include <algorithm>
#include <cmath>

namespace forms {

HeadlessBackend::HeadlessBackend(double startSecondsSinceMidnight, double readStep)
    : now_(startSecondsSinceMidnight), readStep_(readStep) {}

void HeadlessBackend::at(double time, InputEvent e) {
  // After every input scripted for the same time: equal times keep script order.
  auto pos = std::upper_bound(script_.begin(), script_.end(), time,
                              [](double t, const Scripted& s) { return t < s.at; });
  script_.insert(pos, Scripted{time, e});
}

void HeadlessBackend::mouseDown(double time, int x, int y) {
  at(time, InputEvent{InputEvent::Type::MouseDown, x, y});
}

void HeadlessBackend::mouseUp(double time, int x, int y) { at(time, InputEvent{InputEvent::Type::MouseUp, x, y}); }

// Relies on at() keeping call order for equal times, so the press comes out before the release.
void HeadlessBackend::click(double time, int x, int y) {
  mouseDown(time, x, y);
  mouseUp(time, x, y);
}

void HeadlessBackend::key(double time, Key k, bool shift) {
  InputEvent down{InputEvent::Type::KeyDown};
  down.key = k;
  down.shift = shift;
  InputEvent up = down;
  up.type = InputEvent::Type::KeyUp;
  at(time, down);
  at(time, up);
}

void HeadlessBackend::close(double time) { at(time, InputEvent{InputEvent::Type::Close}); }

void HeadlessBackend::open(const WindowSettings& settings) {
  opened_ = true;
  settings_ = settings;
  makeTarget(settings.width, settings.height);
  // The screen starts at the target's size and equally black, before anything is presented.
  screen_ = drawn_;
}

void HeadlessBackend::makeTarget(int width, int height) {
  // Black, as a new window's pixels may be anything.
  drawn_.resize(width, height, 0xFF000000u);
  fresh_ = true;
}

std::optional<InputEvent> HeadlessBackend::poll() {
  // An input scripted for exactly the current time is already due.
  if (script_.empty() || script_.front().at > now_) return std::nullopt;
  const InputEvent e = script_.front().event;
  script_.pop_front();
  // The target is remade before the event is returned, so whoever handles the resize finds it at
  // the new size and fresh.
  if (e.type == InputEvent::Type::Resize) makeTarget(e.x, e.y);
  return e;
}

std::optional<InputEvent> HeadlessBackend::wait() {
  if (script_.empty()) return std::nullopt;
  // The clock never moves back for an overdue input: at 36005 with one scripted for 36000 it stays
  // at 36005. Either way the front is now due, so poll returns it.
  now_ = std::max(now_, script_.front().at);
  return poll();
}

Backend::Target HeadlessBackend::target() { return {drawn_.view(), fresh_}; }

void HeadlessBackend::present(std::span<const Rect> changed) {
  ++presents_;
  fresh_ = false;
  if (!keepScreen_) return;
  if (screen_.width() != drawn_.width() || screen_.height() != drawn_.height()) {
    // A screen of another size holds none of what was shown before.
    screen_.resize(drawn_.width(), drawn_.height(), 0xFF000000u);
  }
  for (const Rect& r : changed) screen_.blit(drawn_, r, r.x, r.y);
}

double HeadlessBackend::read() {
  const double t = now_;
  // Steps after the value is taken: from 36000 with a step of 0.001 the reads give 36000, then
  // 36000.001.
  now_ += readStep_;
  ++reads_;
  return t;
}

// Wraps at midnight, so 86401.5 reads as 1.5, while monotonicSeconds returns the same clock
// unwrapped.
float HeadlessBackend::secondsSinceMidnight() { return static_cast<float>(std::fmod(read(), 86400.0)); }

double HeadlessBackend::monotonicSeconds() { return read(); }

void HeadlessBackend::showError(const std::string& title, const std::string& message) {
  errors_.push_back(title + ": " + message);
}

}  // namespace forms
