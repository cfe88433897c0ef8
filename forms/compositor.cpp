#include "forms/compositor.hpp"

#include "forms/kind_table.hpp"
#include "forms/paint/painter.hpp"
#include "forms/tree_order.hpp"

namespace forms {

void Compositor::setTarget(const PixelView& target) {
  target_ = target;
  layout();
}

void Compositor::invalidate(Rect windowRect) { invalid_.add(windowRect.intersect(target_.bounds())); }

void Compositor::invalidate(const Control& c) { invalidate(visibleRect(c, target_.bounds())); }

void Compositor::invalidateAll() { invalidate(target_.bounds()); }

void Compositor::layout() {
  if (laidOutW_ == target_.width() && laidOutH_ == target_.height()) return;
  laidOutW_ = target_.width();
  laidOutH_ = target_.height();
  shown_.clear();
  for (Control* c : paintOrder(tree_)) {
    if (!c->showing()) continue;  // hidden boxes never get a canvas from here
    PictureBox* box = c->kind == format::Kind::PictureBox ? static_cast<PictureBox*>(c) : nullptr;
    // A shown box is composed from its canvas; making it here, before the box's
    // dirt is first taken, keeps its making from counting as a change later.
    if (box) (void)box->canvas();
    shown_.push_back({c, box, visibleRect(*c, target_.bounds())});
  }
}

const std::vector<Rect>& Compositor::compose(const Control* focused) {
  layout();
  for (const Entry& e : shown_) {
    if (!e.box) continue;
    const Rect d = e.box->takeDirty();
    if (d.empty()) continue;
    const Rect w = e.box->windowRect();
    invalidate(Rect{d.x + w.x, d.y + w.y, d.w, d.h}.intersect(e.visible));
  }
  // What was invalidated before the target shrank may reach past it.
  changed_.clear();
  for (const Rect& r : invalid_.rects()) {
    if (const Rect in = r.intersect(target_.bounds()); !in.empty()) changed_.push_back(in);
  }
  invalid_.clear();
  for (const Rect& r : changed_) paintArea(r, focused);
  return changed_;
}

void Compositor::paintArea(Rect r, const Control* focused) {
  // A picture box is opaque: painting starts at the topmost one that covers the
  // whole area, and what lies beneath it is skipped.
  std::size_t first = 0;
  bool ground = true;
  for (std::size_t i = shown_.size(); i-- > 0;) {
    if (shown_[i].box && shown_[i].visible.covers(r)) {
      first = i;
      ground = false;
      break;
    }
  }
  if (ground) paint::paintControl(tree_.window(), {target_, r, focused, fonts_});
  for (std::size_t i = first; i < shown_.size(); ++i) {
    const Entry& e = shown_[i];
    const Rect clip = e.visible.intersect(r);
    if (clip.empty()) continue;
    if (e.box) {
      const Rect w = e.box->windowRect();
      blitPixels(target_, e.box->canvas(), {clip.x - w.x, clip.y - w.y, clip.w, clip.h}, clip.x, clip.y);
    } else {
      paint::paintControl(*e.control, {target_, clip, focused, fonts_});
    }
  }
}

Control* Compositor::controlAt(int x, int y) {
  layout();
  for (std::size_t i = shown_.size(); i-- > 0;) {
    if (!kindInfo(shown_[i].control->kind).catchesMouse) continue;
    if (shown_[i].visible.contains(x, y)) return shown_[i].control;
  }
  return nullptr;
}

}  // namespace forms
