#pragma once
// A picture box and the operations the handlers call on it. Every operation
// returns a status for the caller to test. The box keeps its drawing in a
// canvas of its own size: back colour, then its picture at (0, 0), then what was
// drawn. The canvas is made on first use, so a hidden box (a frame sheet) never
// costs memory and start-up decodes nothing.
#include <cstdint>
#include <initializer_list>
#include <optional>

#include "forms/canvas.hpp"
#include "forms/controls.hpp"
#include "forms/description/picture.hpp"
#include "forms/status.hpp"
#include "forms/variant.hpp"

namespace forms {

class Runtime;

class PictureBox : public Control {
 public:
  PictureRef picture;             // never null: the empty picture when none
  std::int16_t scaleMode = 1;     // 1 twips, 3 pixels
  std::int16_t drawWidth = 1;

  // 3 pixels, 1 twips; the handlers measure in nothing else, so every other
  // mode is refused rather than half-supported.
  Status setScaleMode(std::int16_t mode);
  // 1 to 32767.
  Status setDrawWidth(std::int16_t width);
  // Drawing erased: back colour and picture show again.
  Status cls();
  // A dot of the pen width in `colour` (0x00BBGGRR) centred at (x, y) in the
  // box's scale, clipped to the box. `flags` must be 2 (a point with its own
  // colour); a colour outside 0..0xFFFFFF or a NaN place is refused.
  //
  // A place falls on the pixel that contains it: pixel i covers [i, i + 1). The
  // dot is the disc of the pen width inscribed in a square of that many pixels
  // around that pixel; for an even width the extra pixel lies right and below.
  Status pset(std::int16_t flags, float x, float y, std::int32_t colour);
  // Copies the source rectangle of `source` to the destination, unscaled, one
  // pixel for one. All places and sizes are in the box's scale; the sizes and the
  // source place are numeric variants, and an empty one takes its default (source
  // place 0, source size the rest of the picture, destination size the source
  // size). The destination size must equal the source size (no scaling) and
  // `rop` must hold 0xCC0020 (a plain copy, also its default): InvalidArgument
  // otherwise. An empty source fails with NoPicture, an icon with
  // InvalidPicture. Source pixels outside the picture leave the destination as
  // it was; nothing is read outside it. Places fall on pixels as in pset.
  Status paintPicture(const PictureRef& source, float dstX, float dstY, const Variant& dstW,
                      const Variant& dstH, const Variant& srcX, const Variant& srcY, const Variant& srcW,
                      const Variant& srcH, const Variant& rop);
  // The box's picture (also of a hidden box).
  Status getPicture(PictureRef& out) const;
  // The box holds `pic` (the empty picture included); its drawing is erased.
  Status setPicture(const PictureRef& pic);

  // For the compositor and tests: the drawing, made on first call.
  const Canvas& canvas();
  bool hasCanvas() const { return canvas_.has_value(); }
  // The region drawn or cleared since the last call, in box pixels; then reset.
  Rect takeDirty();

  Runtime* runtime = nullptr;  // set when the runtime adopts the box

 private:
  // Runs one operation: the runtime's fault hook and trace first, the body
  // unless the hook failed it, then the floating-point flags cleared.
  template <class Body>
  Status operation(const char* op, std::initializer_list<double> args, Body&& body) const;
  double unit() const { return scaleMode == 1 ? 15.0 : 1.0; }
  void ensureCanvas();
  void restoreGround(Rect r);  // back colour, then the picture, over r
  void drew(Rect r);
  std::optional<Canvas> canvas_;
  Rect drawn_;   // drawn since the last cls: what cls must restore
  Rect dirty_;   // changed since the compositor last looked
};

}  // namespace forms
