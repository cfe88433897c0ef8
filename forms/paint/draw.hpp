#pragma once
// The few shapes the painters are made of. Every function draws only inside
// clip and the target.
#include <cstdint>
#include <span>
#include <string_view>

#include "forms/canvas.hpp"
#include "forms/controls.hpp"
#include "forms/paint/painter.hpp"

namespace forms::paint {

void fillRect(const PixelView& target, Rect clip, Rect r, std::uint32_t pixel);
// An outline `width` pixels thick, lying inside r.
void strokeRect(const PixelView& target, Rect clip, Rect r, std::uint32_t pixel, int width = 1);

// A two-pixel bevel as data: the shades of its outer and inner ring, each ring
// lit along its top and left edge and shaded along its bottom and right.
struct Bevel {
  std::uint32_t outerLit, outerShaded, innerLit, innerShaded;
};
void drawBevel(const PixelView& target, Rect clip, Rect r, const Bevel& bevel);

// The dotted rectangle of the keyboard focus: every other pixel of r's outline,
// starting with the top-left corner.
void drawFocusRect(const PixelView& target, Rect clip, Rect r, std::uint32_t pixel);

// A small picture given as rows of characters: each character is looked up in
// `shades` by its position in `keys`; characters not in `keys` leave the target
// as it is.
void stamp(const PixelView& target, Rect clip, int x, int y, std::span<const std::string_view> rows,
           std::string_view keys, std::span<const std::uint32_t> shades);

// A caption on one line with the top of its line at (x, y); nothing without fonts.
void drawText(const Context& ctx, Rect clip, const FontSpec& font, std::string_view utf8, int x, int y,
              std::uint32_t pixel);
// Width and line height of a caption; 0 and 0 without fonts.
struct TextSize {
  int width = 0, height = 0;
};
TextSize measureText(const Context& ctx, const FontSpec& font, std::string_view utf8);

}  // namespace forms::paint
