// Which cell of its sheet a frame is, and its copy into the view.
//
// The cell is chosen by one range test per sheet row. The ranges do not
// overlap, so a frame copies at most one cell, and a frame that no range holds
// copies none. The cell's left edge is computed in checked 16-bit arithmetic
// from the row's first frame, so a frame far beyond an open-ended row (the
// first of the long sheet, the last of the short one) is an overflow.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "assets/frame_sheet.hpp"
#include "forms/checked.hpp"
#include "forms/picture_box.hpp"
#include "window/zelvar.hpp"

namespace {

using assets::FrameSheet;

// One row of a sheet: the frames n with low < n < high (a missing bound is no
// test at all), copied from the row at kRowStart[row].
struct RowBlock {
  bool hasLow;
  std::int16_t low;
  bool hasHigh;
  std::int16_t high;
  std::int16_t first;
  std::size_t row;

  bool serves(std::int16_t n) const { return (!hasLow || n > low) && (!hasHigh || n < high); }
};

constexpr RowBlock kLongBlocks[] = {
    {false, 0, true, 41, 1, 0},      {true, 40, true, 81, 41, 1},     {true, 80, true, 121, 81, 2},
    {true, 120, true, 161, 121, 3},  {true, 160, true, 201, 161, 4},  {true, 200, true, 241, 201, 5},
    {true, 240, true, 281, 241, 6},  {true, 280, true, 321, 281, 7},
};

constexpr RowBlock kShortBlocks[] = {
    {true, 0, true, 41, 1, 0},
    {true, 40, false, 0, 41, 1},
};

constexpr std::int16_t kCellWidth = FrameSheet::kFrameWidth;
constexpr std::int16_t kCellHeight = FrameSheet::kCopyHeight;
constexpr std::int32_t kPlainCopy = 0xCC0020;

}  // namespace

forms::PictureRef Zelvar::sheetPicture(std::string_view box) {
  forms::PictureRef sheet;
  const forms::Status s = pictureBox(box).getPicture(sheet);
  if (!forms::ok(s)) forms::check(s, (std::string(box) + ".Picture").c_str());
  return sheet;
}

void Zelvar::paintCell(const forms::PictureRef& sheet, std::int16_t x, std::int16_t y) {
  using forms::Variant;
  forms::check(pictureBox("Picture1").paintPicture(sheet, 0.f, 0.f, Variant(kCellWidth), Variant(kCellHeight),
                                                   Variant(x), Variant(y), Variant(kCellWidth),
                                                   Variant(kCellHeight), Variant(kPlainCopy)),
               "Picture1.PaintPicture");
}

void Zelvar::frameCopy(Route route) {
  std::span<const RowBlock> blocks = kLongBlocks;
  std::string_view sheetBox = "Picture2";
  if (route == Route::Short) {
    blocks = kShortBlocks;
    sheetBox = "Picture4";
    // A short-route frame starts from an empty view.
    forms::check(pictureBox("Picture1").cls(), "Picture1.Cls");
  }
  for (const RowBlock& b : blocks) {
    if (!b.serves(frameNumber)) continue;
    const forms::PictureRef sheet = sheetPicture(sheetBox);
    const std::int16_t x = forms::mul16(forms::sub16(frameNumber, b.first), kCellWidth);
    paintCell(sheet, x, static_cast<std::int16_t>(FrameSheet::kRowStart[b.row]));
  }
}
