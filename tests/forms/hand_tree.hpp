#pragma once
// A small window built by hand, for the runtime's tests: no stored description
// involved, every place in whole pixels.
//
//   Zelvar window 200 x 120, teal
//     cmdA  button (10, 10) 40 x 20, tab 1      cmdC button (150, 10), tab 2
//     cmdB  button (60, 10) 40 x 20, tab 3
//     Frame1 (10, 40) 60 x 75, tab 4: Option1 (5, 5) selected tab 5,
//            Option2 (5, 28) tab 6, Option3 (5, 51) tab 7, each 40 x 20
//     Picture1 box (110, 40) 40 x 30, white, tab 8: Label1 (5, 5) 10 x 8 grey ground
//     Picture2 box hidden (0, 0) 16 x 8, tab 9, holding an 16 x 8 sheet
#include <cstdint>
#include <string_view>
#include <vector>

#include "forms/controls.hpp"
#include "forms/picture_box.hpp"

namespace forms::testing {

// Palette index of the hand sheet's pixel (x, y).
inline std::uint8_t sheetIndex(int x, int y) { return static_cast<std::uint8_t>((x + 3 * y) % 16); }

struct HandWindow {
  std::vector<std::uint8_t> sheetFile;  // the pictures are views into it: keep it alive
  ControlTree tree;
};

HandWindow makeHandWindow();

// A bitmap picture of the given indexes (top row first), as a view into `file`.
PictureRef makePicture(std::vector<std::uint8_t>& file, const std::vector<std::vector<std::uint8_t>>& rows);

// A picture box standing alone (no runtime), with a back colour, measuring in pixels.
PictureBox makeBox(int w, int h, std::uint32_t backColour = 0x00FFFFFF);

// The centre of a control, in window pixels.
struct Point {
  int x, y;
};
Point centreOf(const ControlTree& tree, std::string_view name);

}  // namespace forms::testing
