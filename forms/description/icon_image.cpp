/*
 * Combines an icon's palette colours and mask into one canvas, pixel by pixel.
 */
#include "forms/description/icon_image.hpp"

namespace forms {

Canvas iconImage(const Picture& icon) {
  if (icon.type() != PictureType::Icon) return {};
  Canvas image(icon.width(), icon.height(), 0);
  for (int y = 0; y < icon.height(); ++y) {
    for (int x = 0; x < icon.width(); ++x) {
      // Masked pixels are skipped, keeping the canvas's initial 0.
      if (!icon.transparent(x, y)) image.set(x, y, icon.pixel(x, y));
    }
  }
  return image;
}

}  // namespace forms
