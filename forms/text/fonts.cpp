/*
 * Turns UTF-8 captions into pixels through two caches kept per face, weight and size: rendered
 * glyphs and laid-out runs. layout() finds or loads the sized face, decodes the text, fetches each
 * glyph and stores the finished run; draw() then only blends coverage. A run points at glyphs in
 * the cache, so it must not be drawn after its Fonts object is gone, even though that draw() is
 * static. Nothing is evicted before then.
 */
#include "forms/text/fonts.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_DRIVER_H
#include FT_MODULE_H

#include <algorithm>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "forms/text/embedded_fonts.hpp"
#include "forms/text/utf8.hpp"

namespace forms::text {

namespace {

// Rendered coverage, hinted by the bytecode of the fonts; embedded bitmap
// strikes are never used, so every size comes from the same outlines.
constexpr FT_Int32 kLoadFlags = FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL | FT_LOAD_NO_BITMAP;

// Sizes outside this range come only from a broken description; they are drawn
// at the nearest size in it rather than allocating giant glyphs.
constexpr int kMinPixels = 1;
constexpr int kMaxPixels = 400;

// Compares the whole name and folds only ASCII letters, so the locale plays no part: "TIMES NEW
// ROMAN" matches, "Times New Roman Bold" does not.
bool namesSerif(std::string_view face) {
  constexpr std::string_view serif = "times new roman";
  if (face.size() != serif.size()) return false;
  for (std::size_t i = 0; i < face.size(); ++i) {
    const char c = face[i];
    const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    if (lower != serif[i]) return false;
  }
  return true;
}

// FreeType's 26.6 values count 64ths of a pixel; adding 32 rounds to the nearest. For example 100
// (1.56 pixels) gives 132 >> 6 = 2.
int roundedPixels(FT_Pos v26_6) { return static_cast<int>((v26_6 + 32) >> 6); }

struct FaceKey {
  Family family = Family::Sans;
  bool bold = false;
  int pixels = 0;
  bool operator==(const FaceKey&) const = default;
};

// The key holds what is really drawn, not the name asked for, so "Arial" and "MS Sans Serif" at
// one size and weight share a face and its caches.
FaceKey keyOf(const FontSpec& font) {
  return {namesSerif(font.face) ? Family::Serif : Family::Sans, font.bold,
          std::clamp(font.pixelHeight(), kMinPixels, kMaxPixels)};
}

// Adding 127 rounds the division to nearest. With src 200, dst 100 and a 128: (25600 + 12700 +
// 127) / 255 = 150.
std::uint32_t blendChannel(std::uint32_t src, std::uint32_t dst, std::uint32_t a) {
  return (src * a + dst * (255u - a) + 127u) / 255u;
}

}  // namespace

// One face at one pixel size, with what has been drawn in it so far.
struct SizedFace {
  FaceKey key;
  FT_Face face = nullptr;
  LineMetrics line;
  std::unordered_map<char32_t, Glyph> glyphs;          // node-based: references stay valid
  std::map<std::string, TextRun, std::less<>> runs;   // likewise

  ~SizedFace() {
    if (face) FT_Done_Face(face);
  }

  const Glyph& glyph(char32_t cp) {
    auto found = glyphs.find(cp);
    if (found != glyphs.end()) return found->second;
    // Stored before loading, so a glyph that fails to load stays cached as blank with no advance
    // and is not tried again.
    Glyph& g = glyphs[cp];
    // A character the face lacks is drawn as its missing-glyph box.
    if (FT_Load_Glyph(face, FT_Get_Char_Index(face, cp), kLoadFlags) != 0) return g;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    // Set before the bitmap is checked, so that a space, which has no pixels, still moves the pen.
    g.advance = roundedPixels(slot->advance.x);
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    if (bm.pixel_mode != FT_PIXEL_MODE_GRAY || bm.width == 0 || bm.rows == 0) return g;
    g.width = static_cast<int>(bm.width);
    g.rows = static_cast<int>(bm.rows);
    g.coverage.resize(static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.rows));
    const int pitch = std::abs(bm.pitch);
    for (int r = 0; r < g.rows; ++r) {
      // A negative pitch stores the bottom row first.
      const int stored = bm.pitch < 0 ? g.rows - 1 - r : r;
      // Copies only the row's pixels, dropping any padding in the pitch. The copy is needed
      // because the next load reuses the slot's bitmap.
      std::copy_n(bm.buffer + static_cast<std::ptrdiff_t>(stored) * pitch, g.width,
                  g.coverage.begin() + static_cast<std::ptrdiff_t>(r) * g.width);
    }
    return g;
  }
};

struct Fonts::Impl {
  FT_Library library = nullptr;
  // Held by pointer, so a SizedFace stays in place when the vector grows.
  std::vector<std::unique_ptr<SizedFace>> faces;

  SizedFace& face(const FontSpec& font) {
    const FaceKey key = keyOf(font);
    for (auto& f : faces) {
      if (f->key == key) return *f;
    }
    auto sized = std::make_unique<SizedFace>();
    sized->key = key;
    const auto file = embeddedFace(key.family, key.bold);
    // FreeType reads from these bytes for as long as the face lives and does not copy them. On
    // failure `sized` releases the face, and nothing is cached.
    if (FT_New_Memory_Face(library, file.data(), static_cast<FT_Long>(file.size()), 0, &sized->face) != 0 ||
        FT_Set_Pixel_Sizes(sized->face, 0, static_cast<FT_UInt>(key.pixels)) != 0) {
      throw std::runtime_error("cannot load the embedded font for \"" + font.face + "\"");
    }
    const FT_Size_Metrics& m = sized->face->size->metrics;
    sized->line.ascent = roundedPixels(m.ascender);
    // FreeType's descender is negative below the baseline; LineMetrics wants a positive distance.
    sized->line.descent = roundedPixels(-m.descender);
    faces.push_back(std::move(sized));
    return *faces.back();
  }
};

Fonts::Fonts() : impl_(std::make_unique<Impl>()) {
  if (FT_Init_FreeType(&impl_->library) != 0) throw std::runtime_error("cannot start FreeType");
  // FreeType lets the environment choose the hinting interpreter; the look of
  // the text must not depend on it.
  FT_UInt interpreter = TT_INTERPRETER_VERSION_40;
  FT_Property_Set(impl_->library, "truetype", "interpreter-version", &interpreter);
}

Fonts::~Fonts() {
  // The faces must go first: FT_Done_FreeType destroys those still open, and ~SizedFace would then
  // release them a second time.
  impl_->faces.clear();
  FT_Done_FreeType(impl_->library);
}

LineMetrics Fonts::metrics(const FontSpec& font) { return impl_->face(font).line; }

const TextRun& Fonts::layout(const FontSpec& font, std::string_view utf8) {
  SizedFace& face = impl_->face(font);
  if (auto found = face.runs.find(utf8); found != face.runs.end()) return found->second;
  TextRun run;
  run.line = face.line;
  int pen = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const Glyph& g = face.glyph(nextCodePoint(utf8, i));
    if (!g.coverage.empty()) run.glyphs.push_back({&g, pen});
    // Glyphs left out of the run advance the pen too. Advances of 7, 3 (a space) and 7 place
    // glyphs at 0 and 10, with a width of 17.
    pen += g.advance;
  }
  run.width = pen;
  return face.runs.emplace(std::string(utf8), std::move(run)).first->second;
}

void Fonts::draw(const PixelView& target, Rect clip, const TextRun& run, int x, int y, std::uint32_t pixel) {
  clip = clip.intersect(target.bounds());
  if (clip.empty()) return;
  const std::uint32_t sr = (pixel >> 16) & 0xFFu, sg = (pixel >> 8) & 0xFFu, sb = pixel & 0xFFu;
  const int baseline = y + run.line.ascent;
  for (const auto& placed : run.glyphs) {
    const Glyph& g = *placed.glyph;
    const int gx = x + placed.x + g.left, gy = baseline - g.top;
    const Rect area = Rect{gx, gy, g.width, g.rows}.intersect(clip);
    for (int py = area.y; py < area.bottom(); ++py) {
      // Coverage is indexed from the glyph's own corner, not the clipped one: with gx 7 and a clip
      // starting at 10, the first value read is cov[3].
      const std::uint8_t* cov = g.coverage.data() + static_cast<std::size_t>(py - gy) * g.width;
      std::uint32_t* out = target.row(py);
      for (int px = area.x; px < area.right(); ++px) {
        const std::uint32_t a = cov[px - gx];
        if (a == 0) continue;
        if (a == 255) {
          out[px] = pixel | 0xFF000000u;
          continue;
        }
        const std::uint32_t d = out[px];
        out[px] = 0xFF000000u | (blendChannel(sr, (d >> 16) & 0xFFu, a) << 16) |
                  (blendChannel(sg, (d >> 8) & 0xFFu, a) << 8) | blendChannel(sb, d & 0xFFu, a);
      }
    }
  }
}

}  // namespace forms::text
