/*
 * Writes the painters' basic shapes into the target's pixels. Rectangles, outlines and bevels come
 * down to fillRect, the focus rectangle and stamps test pixel by pixel, and captions go to the
 * context's fonts. Edges and patterns are placed from the unclipped position, so repainting a part
 * gives the same pixels there as repainting the whole.
 */
#include "forms/paint/draw.hpp"

#include "forms/text/fonts.hpp"

namespace forms::paint {

void fillRect(const PixelView& target, Rect clip, Rect r, std::uint32_t pixel) { fillPixels(target, r.intersect(clip), pixel); }

void strokeRect(const PixelView& target, Rect clip, Rect r, std::uint32_t pixel, int width) {
  // Each pass draws one ring and shrinks r by a pixel on each side, so a large width ends early: a
  // 5 by 5 rectangle takes rings of 5, 3 and 1.
  for (int i = 0; i < width && !r.empty(); ++i) {
    fillRect(target, clip, {r.x, r.y, r.w, 1}, pixel);
    fillRect(target, clip, {r.x, r.bottom() - 1, r.w, 1}, pixel);
    fillRect(target, clip, {r.x, r.y, 1, r.h}, pixel);
    fillRect(target, clip, {r.right() - 1, r.y, 1, r.h}, pixel);
    r = {r.x + 1, r.y + 1, r.w - 2, r.h - 2};
  }
}

namespace {
// One ring: the shaded edges are drawn last, so they own the top-right and
// bottom-left corners, as on the classic buttons.
void ring(const PixelView& target, Rect clip, Rect r, std::uint32_t lit, std::uint32_t shaded) {
  // A 2 by 5 bevel has an inner ring of 0 by 3; without this return its right edge would be drawn
  // over the outer ring's left column.
  if (r.empty()) return;
  fillRect(target, clip, {r.x, r.y, r.w, 1}, lit);
  fillRect(target, clip, {r.x, r.y, 1, r.h}, lit);
  fillRect(target, clip, {r.x, r.bottom() - 1, r.w, 1}, shaded);
  fillRect(target, clip, {r.right() - 1, r.y, 1, r.h}, shaded);
}
}  // namespace

void drawBevel(const PixelView& target, Rect clip, Rect r, const Bevel& bevel) {
  ring(target, clip, r, bevel.outerLit, bevel.outerShaded);
  ring(target, clip, {r.x + 1, r.y + 1, r.w - 2, r.h - 2}, bevel.innerLit, bevel.innerShaded);
}

void drawFocusRect(const PixelView& target, Rect clip, Rect r, std::uint32_t pixel) {
  if (r.empty()) return;
  clip = clip.intersect(target.bounds());
  const auto dot = [&](int x, int y) {
    // Parity counts from r's corner, so corners visited twice agree and the dots do not shift with
    // the clip.
    if (clip.contains(x, y) && ((x - r.x) + (y - r.y)) % 2 == 0) target.set(x, y, pixel);
  };
  for (int x = r.x; x < r.right(); ++x) {
    dot(x, r.y);
    dot(x, r.bottom() - 1);
  }
  for (int y = r.y; y < r.bottom(); ++y) {
    dot(r.x, y);
    dot(r.right() - 1, y);
  }
}

void stamp(const PixelView& target, Rect clip, int x, int y, std::span<const std::string_view> rows,
           std::string_view keys, std::span<const std::uint32_t> shades) {
  clip = clip.intersect(target.bounds());
  for (std::size_t row = 0; row < rows.size(); ++row) {
    for (std::size_t col = 0; col < rows[row].size(); ++col) {
      const std::size_t key = keys.find(rows[row][col]);
      const int px = x + static_cast<int>(col), py = y + static_cast<int>(row);
      // A character not in keys gives npos, the largest size_t, so this one comparison rejects it
      // along with keys that have no shade.
      if (key < shades.size() && clip.contains(px, py)) target.set(px, py, shades[key]);
    }
  }
}

void drawText(const Context& ctx, Rect clip, const FontSpec& font, std::string_view utf8, int x, int y,
              std::uint32_t pixel) {
  if (ctx.fonts == nullptr || utf8.empty()) return;
  // The caller's clip can only narrow the context's, as when a button keeps its caption off the
  // bevel.
  ctx.fonts->draw(ctx.target, clip.intersect(ctx.clip), font, utf8, x, y, pixel);
}

TextSize measureText(const Context& ctx, const FontSpec& font, std::string_view utf8) {
  if (ctx.fonts == nullptr) return {};
  const auto& run = ctx.fonts->layout(font, utf8);
  return {run.width, run.line.height()};
}

}  // namespace forms::paint
