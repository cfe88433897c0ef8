#pragma once
// The program's one window: its state and its handlers. Everything it does goes
// through the forms layer's public face (Form); it knows no backend.
#include <cstdint>
#include <span>
#include <string_view>

#include "forms/form.hpp"
#include "forms/variant.hpp"

class Zelvar : public forms::Form {
 public:
  // Which sheet a pass plays and which marker path it follows.
  enum class Route : std::uint8_t { Long, Short };

  explicit Zelvar(forms::Runtime& runtime) : forms::Form(runtime) {}

  // --- the window's state, in declaration order ---
  forms::Variant waitStart;    // a single: timer reading at the start of the last wait or pause
  float frameDelay = 0;        // seconds waited after each frame
  forms::Variant markerX;      // a double, or the 16-bit integer 282 at the foot of the short route
  double markerY = 0;
  std::uint8_t pathChoice = 0;   // 1..4
  std::int16_t frameNumber = 0;  // counter of the running pass, shared by nested passes

  // --- handlers ---
  void Form_Load();
  void cmdStart_Click();
  void cmdPause_Click();
  void cmdEnd_Click();
  void CmdFast_Click();
  void CmdSlow_Click();
  void Option1_Click();
  void Option2_Click();
  void Option3_Click();
  void Option4_Click();

  static std::span<const forms::Binding<Zelvar>> bindings();

  // --- the steps of one frame of a pass, on the current frameNumber ---
  // Clears the map and sets the red dot where frame frameNumber lies on the route.
  void markerStep(Route route);
  // Copies frame frameNumber of the route's sheet into the view.
  void frameCopy(Route route);

 private:
  // The picture a sheet box holds, its status tested.
  forms::PictureRef sheetPicture(std::string_view box);
  // Copies the 400 x 300 cell at (x, y) of `sheet` to the view's top-left corner.
  void paintCell(const forms::PictureRef& sheet, std::int16_t x, std::int16_t y);
  // Stores a timer reading in waitStart, then spins until `seconds` have passed.
  void holdFor(double seconds);
  // frameDelay stepped by `step` seconds in double precision, stored as a single.
  void stepDelay(double step);
  void choosePath(std::int16_t path);
  // An arc of the marker path: centre and half-axes in map pixels.
  struct Arc {
    double cx, cy, rx, ry;
  };
  // The dot at angle `a` on the arc, into markerX and markerY.
  void onArc(double a, const Arc& arc);
};
