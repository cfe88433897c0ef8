#pragma once
// The window's pixels put on the X server by this program itself, for the
// screens where SDL has no window surface to offer: a TrueColor visual whose
// colour masks SDL has no pixel format for (the 8-bit visual of an X server
// whose default visual is colour-mapped, say).
#include <memory>
#include <string>

#include "forms/backends/native_window.hpp"
#include "forms/backends/window_pixels.hpp"

namespace forms {

class X11Image final : public PartsShownAtOnce {
 public:
  // Null when the window is not on X or its visual is not TrueColor.
  static std::unique_ptr<X11Image> forWindow(const NativeWindow& native);
  ~X11Image() override;
  X11Image(const X11Image&) = delete;
  X11Image& operator=(const X11Image&) = delete;

  std::string failure() const override { return "out of memory"; }

 private:
  // 32-bit ARGB pixels the size of the window, made anew when its size has
  // changed (the content is then lost). False when there is no memory for them.
  bool refit(int width, int height) override;
  PixelView view() override;
  void put(std::span<const Rect> parts, bool all) override;

  struct Impl;
  explicit X11Image(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace forms
