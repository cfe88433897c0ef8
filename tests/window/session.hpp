#pragma once
// A whole program run on the headless backend's virtual clock, with the window
// class under test, every operation traced and a hook on each operation.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "forms/errors.hpp"
#include "forms/backends/headless_backend.hpp"
#include "forms/runtime.hpp"
#include "window/zelvar.hpp"

namespace window_test {

// The frame delay's six settings, fastest first, as the bits of the single-
// precision seconds the window keeps. They are reached from 0.15 s by steps of
// 0.05 s rounded at each step, so the fast ones are not the floats nearest to
// their hundredths.
inline constexpr std::array<std::uint32_t, 6> kDelaySettings{0x3D4CCCCF, 0x3DCCCCCE, 0x3E19999A,
                                                             0x3E4CCCCD, 0x3E800000, 0x3E99999A};

// The generated description block, read once per test binary.
std::span<const std::uint8_t> descriptionBlock();

// One frame copied into the view, as the trace shows it.
struct Frame {
  Zelvar::Route route;
  int n;
  bool operator==(const Frame&) const = default;
};
void PrintTo(const Frame& f, std::ostream* os);

// route frames from `from` to `to` inclusive, counting up or down.
std::vector<Frame> frames(Zelvar::Route route, int from, int to);
// The frames that path 1..4 plays, in order.
std::vector<Frame> pathFrames(int path);
// The copy the load makes: frame 1 of the long route.
std::vector<Frame> loadFrame();
std::vector<Frame> operator+(std::vector<Frame> a, const std::vector<Frame>& b);

// The kind of the runtime error `step` raised; nothing when it returned.
std::optional<forms::ErrorKind> runtimeErrorOf(const std::function<void()>& step);

// What a handler left, seen after it returned.
struct HandlerEnd {
  double time;
  std::int16_t frameNumber;
  std::uint8_t pathChoice;
  float frameDelay;
  int nesting;
};

class Session {
 public:
  // `readStep`: how far every clock read moves the virtual clock.
  explicit Session(double readStep = 0.01);

  forms::HeadlessBackend backend;
  forms::RunOptions options;

  // Called at every operation on a control, before it runs. Return true to make
  // it fail. Runs inside the program, so it may script input at backend.now().
  std::function<bool(std::string_view control, std::string_view op)> onOp;

  // Builds the runtime (reads the block); options and onOp are taken now.
  forms::Runtime& build();
  forms::Runtime& runtime() { return *runtime_; }
  Zelvar& form();

  // Scripts a click at the centre of the control's window rectangle.
  void click(double time, std::string_view control);
  // The same, at the current virtual time: pending at the next dispatch.
  void clickNow(std::string_view control) { click(backend.now(), control); }

  forms::RunResult run();

  // Scripts the option for `path` and then "Start", one second apart, from `time`.
  void play(int path, double time = 36001.0);
  // The option for `path` and "Start", both at the current virtual time.
  void playNow(int path);

  // --- what the run did ---
  // Frames copied into the view, the load's copy included, in order.
  std::vector<Frame> framesDrawn() const;
  // Virtual times at which each copy into the view was begun (failed ones too).
  const std::vector<double>& copyTimes() const { return copyTimes_; }
  const std::vector<HandlerEnd>& handlerEnds() const { return handlerEnds_; }
  // Pixels of the view that differ from the frame's 400 x 300 cell on its sheet.
  int viewDiffersFrom(const Frame& f);
  // Pixels of the view that are not its white back colour.
  int viewDiffersFromEmpty();
  // How many operations `op` on `control` succeeded so far.
  int count(std::string_view control, std::string_view op) const;

 private:
  std::unique_ptr<forms::Runtime> runtime_;
  std::vector<double> copyTimes_;
  std::vector<HandlerEnd> handlerEnds_;
};

}  // namespace window_test
