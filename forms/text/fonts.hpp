#pragma once
// Text for the controls: the embedded faces over FreeType, a glyph cache per
// face and size, and a cache of laid-out captions, so that a caption drawn on
// every frame (the labels over the view) costs only its coverage blends.
//
// "Times New Roman" is drawn as Liberation Serif, every other face ("Arial",
// "MS Sans Serif") as Liberation Sans; bold from the font, the em height in
// pixels from FontSpec::pixelHeight(). Glyphs are hinted by FreeType's TrueType
// interpreter at a fixed version and rendered as 8-bit coverage, whatever the
// environment asks of FreeType, so the same text gives the same pixels on every
// machine with the same FreeType.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "forms/canvas.hpp"
#include "forms/controls.hpp"

namespace forms::text {

struct Glyph {
  int left = 0;     // bitmap's left edge relative to the pen
  int top = 0;      // bitmap's top row above the baseline
  int width = 0, rows = 0;
  int advance = 0;  // whole pixels to the next pen position
  std::vector<std::uint8_t> coverage;  // rows × width, 0 (none) to 255 (full)
};

struct LineMetrics {
  int ascent = 0;   // pixels from the top of the line to the baseline
  int descent = 0;  // pixels from the baseline to the bottom of the line
  int height() const { return ascent + descent; }
};

// One line of text laid out: where each glyph stands, pen from 0.
struct TextRun {
  struct Placed {
    const Glyph* glyph = nullptr;
    int x = 0;  // pen position of the glyph
  };
  std::vector<Placed> glyphs;  // glyphs with no pixels (spaces) are left out
  int width = 0;               // sum of the advances
  LineMetrics line;
};

class Fonts {
 public:
  Fonts();
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  LineMetrics metrics(const FontSpec& font);
  // The laid-out line of `utf8` (no line breaks are interpreted). The reference
  // stays valid as long as the Fonts object does.
  const TextRun& layout(const FontSpec& font, std::string_view utf8);
  int measure(const FontSpec& font, std::string_view utf8) { return layout(font, utf8).width; }

  // Draws a run with the top of its line at (x, y), in `pixel` (0xFFRRGGBB)
  // blended over the target by each glyph's coverage. Touches nothing outside
  // clip or the target.
  static void draw(const PixelView& target, Rect clip, const TextRun& run, int x, int y, std::uint32_t pixel);
  void draw(const PixelView& target, Rect clip, const FontSpec& font, std::string_view utf8, int x, int y,
            std::uint32_t pixel) {
    draw(target, clip, layout(font, utf8), x, y, pixel);
  }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace forms::text
