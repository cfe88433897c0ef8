#pragma once
// Puts the window together in the backend's target: keeps the invalid region and,
// when asked, repaints it — the window's ground, then every control that meets
// it in stacking order, clipped. Picture boxes copy their canvases; the other
// controls go to the painters. What a box drew since the last composition is
// picked up from the box itself, so a frame of the animation repaints the view
// and a few pixels of the map, nothing else.
#include <vector>

#include "forms/pixel_view.hpp"
#include "forms/controls.hpp"
#include "forms/picture_box.hpp"
#include "forms/region.hpp"

namespace forms::text {
class Fonts;
}

namespace forms {

class Compositor {
 public:
  explicit Compositor(const ControlTree& tree) : tree_(tree) {}

  // Where the window is composed from now on. Of another size, the controls are
  // placed again; what was invalid stays invalid, inside the new bounds.
  void setTarget(const PixelView& target);

  void invalidate(Rect windowRect);
  void invalidate(const Control& c);
  void invalidateAll();
  void setFonts(text::Fonts* fonts) { fonts_ = fonts; }

  // Repaints the invalid region and what the boxes drew; returns the window
  // rectangles that changed (valid until the next call).
  const std::vector<Rect>& compose(const Control* focused);

  // The control that takes the mouse at a window pixel: the topmost shown
  // control there that is not a label or a shape; null for the window's ground.
  Control* controlAt(int x, int y);

 private:
  struct Entry {
    Control* control;
    PictureBox* box;  // null unless a picture box
    Rect visible;     // window pixels
  };
  // Recomputes what shows where, when the target's size has changed.
  void layout();
  void paintArea(Rect r, const Control* focused);

  const ControlTree& tree_;
  PixelView target_;  // between compositions only its size is used: the pixels may be gone
  text::Fonts* fonts_ = nullptr;
  std::vector<Entry> shown_;  // showing controls, painting order
  int laidOutW_ = -1, laidOutH_ = -1;
  Region invalid_;
  std::vector<Rect> changed_;
};

}  // namespace forms
