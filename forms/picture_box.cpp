/*
 * Turns drawing calls in box units into pixels on a canvas made on demand, and keeps track of
 * which region changed. The methods that return a status run their body through operation(), which
 * asks the runtime first and reports the outcome back to it. The drawing ones check their
 * arguments, call ensureCanvas(), clip with planCopy() and pass the touched rectangle to drew().
 * Two regions are kept apart: drawn_ lets cls() repaint just the part drawn on, while dirty_
 * gathers changes until takeDirty() hands them over.
 */
#include "forms/picture_box.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "forms/checked.hpp"
#include "forms/picture_copy.hpp"
#include "forms/runtime.hpp"

namespace forms {

namespace {

constexpr std::int32_t kPlainCopy = 0xCC0020;
constexpr std::int16_t kPointWithColour = 2;
// Beyond this many pixels from the origin nothing can reach a canvas; keeping
// places inside it keeps every conversion to an integer exact and defined.
constexpr double kFar = 1e12;

// A place in the box's scale as the whole pixel that contains it.
bool pixelOf(double v, double unit, std::int64_t& out) {
  // NaN must be caught here: clamp would pass it on, and casting it to an integer is undefined.
  if (std::isnan(v)) return false;
  // Floor, not truncation, keeps places left of or above the origin outside: -1 twip at 15 to a
  // pixel gives pixel -1, where a cast would give 0.
  const double p = std::clamp(std::floor(v / unit), -kFar, kFar);
  out = static_cast<std::int64_t>(p);
  return true;
}

// A size in the box's scale as whole pixels, to the nearest.
bool pixelsOf(double v, double unit, std::int64_t& out) {
  if (std::isnan(v)) return false;
  // In the default rounding mode 22 twips give 22 / 15 = 1.47, so 1 pixel, and 23 twips give 2.
  out = static_cast<std::int64_t>(std::clamp(std::nearbyint(v / unit), -kFar, kFar));
  return true;
}

bool holdsNumber(const Variant& v) { return !isEmpty(v); }

}  // namespace

template <class Body>
Status PictureBox::operation(const char* op, std::initializer_list<double> args, Body&& body) const {
  Status s = runtime ? runtime->beforeOp(name, op, args) : Status::Ok;
  // A status other than Ok from the hook skips the body, so the box stays as it was; that status
  // is still recorded.
  if (ok(s)) s = body();
  if (runtime) runtime->recordStatus(s);
  // The handlers test the exception flags after their own arithmetic only;
  // whatever a call on a control raised must not be blamed on them.
  clearFloat();
  return s;
}

Status PictureBox::setScaleMode(std::int16_t mode) {
  return operation("ScaleMode", {double(mode)}, [&] {
    if (mode != 1 && mode != 3) return Status::InvalidArgument;
    scaleMode = mode;
    return Status::Ok;
  });
}

Status PictureBox::setDrawWidth(std::int16_t width) {
  return operation("DrawWidth", {double(width)}, [&] {
    if (width < 1) return Status::InvalidArgument;
    drawWidth = width;
    return Status::Ok;
  });
}

Status PictureBox::cls() {
  return operation("Cls", {}, [&] {
    // Without a canvas nothing was drawn, and a canvas made later starts clear.
    if (canvas_) {
      restoreGround(drawn_);
      dirty_ = dirty_.unite(drawn_);
    }
    drawn_ = {};
    return Status::Ok;
  });
}

Status PictureBox::pset(std::int16_t flags, float x, float y, std::int32_t colour) {
  return operation("PSet", {double(flags), double(x), double(y), double(colour)}, [&] {
    std::int64_t cx = 0, cy = 0;
    if (flags != kPointWithColour || colour < 0 || colour > 0xFFFFFF) return Status::InvalidArgument;
    if (!pixelOf(x, unit(), cx) || !pixelOf(y, unit(), cy)) return Status::InvalidArgument;
    // Comes after the argument checks, so a refused call does not make a canvas.
    ensureCanvas();
    const std::int64_t w = drawWidth;
    // Width 4 at cx = 10 gives left = 10 - 3 / 2 = 9, so columns 9 to 12: one before the centre
    // pixel, two after it.
    const std::int64_t left = cx - (w - 1) / 2, top = cy - (w - 1) / 2;
    // The dot's square, clipped; planCopy does the clipping arithmetic safely.
    const CopyPlan square = planCopy(0, 0, w, w, static_cast<int>(w), static_cast<int>(w), left, top,
                                     canvas_->width(), canvas_->height());
    if (square.empty()) return Status::Ok;
    const std::uint32_t pixel = pixelFromColour(static_cast<std::uint32_t>(colour));
    const Rect d = square.dst();
    for (int j = 0; j < d.h; ++j) {
      // Doubling keeps the centre of an even width in whole numbers. src.y is the first row left
      // after clipping, so a dot cut by the edge keeps its shape.
      const std::int64_t b = 2 * (square.src.y + j) + 1 - w;  // twice the offset from the centre
      std::uint32_t* row = canvas_->row(d.y + j);
      for (int i = 0; i < d.w; ++i) {
        const std::int64_t a = 2 * (square.src.x + i) + 1 - w;
        // For width 4 the doubled offsets are -3, -1, 1 and 3: a corner gives 9 + 9 = 18 > 16 and
        // stays unpainted, while its neighbour gives 9 + 1 = 10 and is painted.
        if (a * a + b * b <= w * w) row[d.x + i] = pixel;
      }
    }
    drew(d);
    return Status::Ok;
  });
}

Status PictureBox::paintPicture(const PictureRef& source, float dstX, float dstY, const Variant& dstW,
                                const Variant& dstH, const Variant& srcX, const Variant& srcY,
                                const Variant& srcW, const Variant& srcH, const Variant& rop) {
  return operation("PaintPicture",
                   {double(dstX), double(dstY), toDouble(dstW), toDouble(dstH), toDouble(srcX), toDouble(srcY),
                    toDouble(srcW), toDouble(srcH)},
                   [&] {
                     if (!source || source->type() == PictureType::Empty) return Status::NoPicture;
                     if (source->type() != PictureType::Bitmap) return Status::InvalidPicture;
                     if (holdsNumber(rop) && toDouble(rop) != kPlainCopy) return Status::InvalidArgument;
                     const double u = unit();
                     std::int64_t dx = 0, dy = 0, sx = 0, sy = 0, sw = 0, sh = 0, dw = 0, dh = 0;
                     if (!pixelOf(dstX, u, dx) || !pixelOf(dstY, u, dy)) return Status::InvalidArgument;
                     if (holdsNumber(srcX) && !pixelOf(toDouble(srcX), u, sx)) return Status::InvalidArgument;
                     if (holdsNumber(srcY) && !pixelOf(toDouble(srcY), u, sy)) return Status::InvalidArgument;
                     // Needs the source place first. A place beyond the picture with no size given
                     // makes this negative, which is refused below.
                     sw = source->width() - sx;
                     sh = source->height() - sy;
                     if (holdsNumber(srcW) && !pixelsOf(toDouble(srcW), u, sw)) return Status::InvalidArgument;
                     if (holdsNumber(srcH) && !pixelsOf(toDouble(srcH), u, sh)) return Status::InvalidArgument;
                     dw = sw;
                     dh = sh;
                     if (holdsNumber(dstW) && !pixelsOf(toDouble(dstW), u, dw)) return Status::InvalidArgument;
                     if (holdsNumber(dstH) && !pixelsOf(toDouble(dstH), u, dh)) return Status::InvalidArgument;
                     // Sizes are compared in whole pixels, so 15 and 22 twips count as equal. Zero
                     // passes and copies nothing.
                     if (dw != sw || dh != sh || sw < 0 || sh < 0) return Status::InvalidArgument;
                     ensureCanvas();
                     const CopyPlan plan = planCopy(sx, sy, sw, sh, source->width(), source->height(), dx, dy,
                                                    canvas_->width(), canvas_->height());
                     copyPicture(*source, plan, *canvas_);
                     drew(plan.dst());
                     return Status::Ok;
                   });
}

Status PictureBox::getPicture(PictureRef& out) const {
  return operation("Picture", {}, [&] {
    out = picture;
    return Status::Ok;
  });
}

Status PictureBox::setPicture(const PictureRef& pic) {
  return operation("SetPicture", {}, [&] {
    if (!pic) return Status::InvalidArgument;
    picture = pic;
    drawn_ = {};
    if (canvas_) {
      // The new picture must already be in place, because restoreGround() paints from it. With no
      // canvas yet, ensureCanvas() paints it later.
      restoreGround(canvas_->bounds());
      dirty_ = canvas_->bounds();
    }
    return Status::Ok;
  });
}

const Canvas& PictureBox::canvas() {
  ensureCanvas();
  return *canvas_;
}

Rect PictureBox::takeDirty() {
  const Rect d = dirty_;
  dirty_ = {};
  return d;
}

void PictureBox::ensureCanvas() {
  if (canvas_) return;
  canvas_.emplace(rect.w, rect.h);
  restoreGround(canvas_->bounds());
  dirty_ = canvas_->bounds();
}

void PictureBox::restoreGround(Rect r) {
  r = r.intersect(canvas_->bounds());
  if (r.empty()) return;
  canvas_->fill(r, pixelFromColour(backColour));
  if (picture) {
    // The picture sits at (0, 0), so r serves as both source and destination. What lies past the
    // picture's edge is clipped and keeps the back colour: a 10 x 10 picture and an r of 4 x 4 at
    // (8, 8) copy 2 x 2 pixels.
    copyPicture(*picture, planCopy(r.x, r.y, r.w, r.h, picture->width(), picture->height(), r.x, r.y,
                                   canvas_->width(), canvas_->height()),
                *canvas_);
  }
}

void PictureBox::drew(Rect r) {
  drawn_ = drawn_.unite(r);
  dirty_ = dirty_.unite(r);
}

}  // namespace forms
