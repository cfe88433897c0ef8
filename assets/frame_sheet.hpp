#pragma once
// The grid on which the frames of a route lie on their frame sheet. The
// generator lays the frames out by it and the window copies them by it.
#include <array>

namespace assets {

struct FrameSheet {
  static constexpr int kWidth = 16379;
  static constexpr int kHeight = 2663;
  static constexpr int kFrameWidth = 400;
  static constexpr int kFrameHeight = 299;   // a frame picture
  static constexpr int kCopyHeight = 300;    // what a copy takes: one row more
  static constexpr int kPerRow = 40;
  static constexpr int kLongFrames = 320;
  static constexpr int kShortFrames = 80;
  // Start y of each sheet row. Row 2 starts at 600: no separator between rows 1 and 2.
  static constexpr std::array<int, 8> kRowStart{0, 301, 600, 901, 1201, 1501, 1801, 2101};

  static constexpr int row(int n) { return (n - 1) / kPerRow; }
  static constexpr int column(int n) { return (n - 1) % kPerRow; }
  // Top-left pixel of frame n (counted from 1 within its route).
  static constexpr int left(int n) { return kFrameWidth * column(n); }
  static constexpr int top(int n) { return kRowStart[static_cast<std::size_t>(row(n))]; }
};

}  // namespace assets
