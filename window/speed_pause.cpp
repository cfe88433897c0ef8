// The frame delay's two buttons, the pause, and the busy wait they share with
// the pass.
//
// The delay stays a single and each step is taken in double precision: that gives
// six settings from 0.050000008 s to 0.30000001 s, which the thresholds bound.
#include "forms/checked.hpp"
#include "window/zelvar.hpp"

namespace {

constexpr float kFastest = 0.1f;  // "Fast" acts only above it
constexpr float kSlowest = 0.3f;  // "Slow" acts only below it
constexpr double kDelayStep = 0.05;
constexpr double kPauseSeconds = 5.0;

}  // namespace

void Zelvar::stepDelay(double step) {
  // Only this step's arithmetic is to be judged, not what ran before the click.
  forms::clearFloat();
  frameDelay = static_cast<float>(static_cast<double>(frameDelay) + step);
  forms::checkFloat("frame delay");
}

void Zelvar::CmdFast_Click() {
  if (frameDelay > kFastest) stepDelay(-kDelayStep);
}

void Zelvar::CmdSlow_Click() {
  if (frameDelay < kSlowest) stepDelay(kDelayStep);
}

void Zelvar::cmdPause_Click() { holdFor(kPauseSeconds); }

// Spins without dispatching anything, so no click is handled during the hold.
// waitStart records when the hold began, as part of the window's state; the
// length is measured on the monotonic clock instead, because the timer starts
// again at midnight and a hold that straddled it would never end.
void Zelvar::holdFor(double seconds) {
  waitStart.emplace<float>(timer());
  const double start = monotonic();
  while (monotonic() - start < seconds) {
  }
}
