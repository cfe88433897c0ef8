#pragma once
// A picture box and the operations the handlers call on it. Every operation
// returns a status for the caller to test. The box keeps its drawing in a
// canvas of its own size: back colour, then its picture at (0, 0), then what was
// drawn. The canvas is made on first use, so a hidden box (a frame sheet) never
// costs memory and start-up decodes nothing.
#include <cstdint>
#include <optional>

#include "forms/canvas.hpp"
#include "forms/controls.hpp"
#include "forms/picture.hpp"
#include "forms/status.hpp"
#include "forms/variant.hpp"

namespace forms {

class Runtime;

class PictureBox : public Control {
 public:
  PictureRef picture;             // never null: the empty picture when none
  std::int16_t scaleMode = 1;     // 1 twips, 3 pixels
  std::int16_t drawWidth = 1;
  bool keepsDrawing = true;       // stored 0x0B = 1; every box keeps its drawing here

  // 3 pixels, 1 twips (other scale modes of the original are refused).
  Status setScaleMode(std::int16_t mode);
  // 1 to 32767.
  Status setDrawWidth(std::int16_t width);
  // Drawing erased: back colour and picture show again.
  Status cls();
  // A dot of the pen width in `colour` (0x00BBGGRR) centred at (x, y) in the
  // box's scale, clipped to the box. `flags` as the caller passes it (2).
  Status pset(std::int16_t flags, float x, float y, std::int32_t colour);
  // Copies the source rectangle of `source` to the destination, unscaled, one
  // pixel for one. Sizes and source place are variants holding integers; `rop`
  // must hold 0xCC0020 (a plain copy), anything else fails. Source pixels outside
  // the picture leave the destination as it was; nothing is read outside it.
  Status paintPicture(const PictureRef& source, float dstX, float dstY, const Variant& dstW,
                      const Variant& dstH, const Variant& srcX, const Variant& srcY, const Variant& srcW,
                      const Variant& srcH, const Variant& rop);
  // The box's picture (also of a hidden box).
  Status getPicture(PictureRef& out) const;
  // The box holds `pic` (the empty picture included); its drawing is erased.
  Status setPicture(const PictureRef& pic);

  // For the compositor and tests: the drawing, made on first call.
  const Canvas& canvas();
  // The region drawn or cleared since the last call, in box pixels; then reset.
  Rect takeDirty();

  Runtime* runtime = nullptr;  // set when the runtime adopts the box

 private:
  Status before(const char* op);  // the runtime's fault hook and trace
  void after();                   // clears the floating-point flags
  void ensureCanvas();
  std::optional<Canvas> canvas_;
  Rect drawn_;   // drawn since the last cls: what cls must restore
  Rect dirty_;   // changed since the compositor last looked
};

}  // namespace forms
