#pragma once
// A backend for tests: a virtual clock the test drives, input scripted at
// virtual times, and the window's pixels kept for reading back: what was
// composed into the target, and what of it was presented (the screen).
//
// Every read of either clock returns the current virtual time and then moves it
// on by readStep, so a spinning wait ends after a known number of reads. Input
// scripted for time t becomes pending once the clock has reached t. When the
// loop is idle (wait()), the clock jumps to the next scripted input; when none is
// left, wait() reports the end of input and the program ends with status 0.
#include <deque>
#include <string>
#include <vector>

#include "forms/backend.hpp"
#include "forms/canvas.hpp"

namespace forms {

class HeadlessBackend : public Backend {
 public:
  struct Scripted {
    double at = 0;
    InputEvent event;
  };

  explicit HeadlessBackend(double startSecondsSinceMidnight = 36000.0, double readStep = 0.001);

  // --- driving ---
  void setReadStep(double seconds) { readStep_ = seconds; }
  void advance(double seconds) { now_ += seconds; }
  double now() const { return now_; }
  void at(double time, InputEvent e);
  void mouseDown(double time, int x, int y);
  void mouseUp(double time, int x, int y);
  void click(double time, int x, int y);  // down then up at the same place and time
  void key(double time, Key k, bool shift = false);
  void close(double time);
  // Off: a present still counts and ends the target's freshness but copies
  // nothing to screen(), as a real window leaves that to the display server
  // (the benchmarks of a frame time only the runtime's share).
  void keepScreen(bool keep) { keepScreen_ = keep; }
  std::size_t pendingScript() const { return script_.size(); }

  // --- reading back ---
  bool opened() const { return opened_; }
  const WindowSettings& settings() const { return settings_; }
  // What the screen shows: the parts of the target presented so far.
  const Canvas& screen() const { return screen_; }
  // The target as composed, presented or not.
  const Canvas& drawn() const { return drawn_; }
  int presents() const { return presents_; }
  // Each error report as "title: message".
  const std::vector<std::string>& errors() const { return errors_; }
  std::size_t clockReads() const { return reads_; }

  // --- Backend ---
  void open(const WindowSettings& settings) override;
  // Input taken here acts on the window as on a real one: a Resize makes the
  // target anew at its size.
  std::optional<InputEvent> poll() override;
  std::optional<InputEvent> wait() override;
  Target target() override;
  void present(std::span<const Rect> changed) override;
  float secondsSinceMidnight() override;
  double monotonicSeconds() override;
  void showError(const std::string& title, const std::string& message) override;

 private:
  double read();
  void makeTarget(int width, int height);
  double now_;
  double readStep_;
  std::size_t reads_ = 0;
  std::deque<Scripted> script_;  // kept sorted by time, stable for equal times
  bool opened_ = false;
  WindowSettings settings_;
  Canvas drawn_;
  bool fresh_ = false;
  Canvas screen_;
  bool keepScreen_ = true;
  int presents_ = 0;
  std::vector<std::string> errors_;
};

}  // namespace forms
