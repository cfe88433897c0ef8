#pragma once
// The program's window as it is laid out, written out once, by hand, in stored
// order. The generator's block is held against it twice: as stored records
// (tests/assets) and as the controls the forms layer builds from them
// (tests/forms). Places are in twips, as stored; a field left empty is not
// stored, and the control shows its kind's default.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "forms/description/description_format.hpp"

namespace testsupport {

struct LaidOutFont {
  const char* face;
  std::uint32_t size;  // ten-thousandths of a point
  bool bold;
};

struct LaidOut {
  const char* name;
  forms::format::Kind kind;
  const char* container = "";  // empty for the window
  // nullptr: the kind has none. "": a text the program may word as it likes
  // (the subtitle and the credit line); only its fit is held.
  const char* caption = nullptr;
  std::int32_t left = 0, top = 0, width = 0, height = 0;  // the window's: its client area
  int tab = -1;                                            // -1: takes no tab (the window: 0)
  std::optional<std::uint32_t> back{}, fore{};             // 0x00BBGGRR
  std::optional<LaidOutFont> font{};
  bool shown = true;
  bool selected = false;                    // option buttons
  bool paintsGround = false;                // labels
  std::optional<std::uint32_t> lineColour{};  // shapes
  std::int16_t lineWidth = 1;               // shapes
  std::int16_t scaleMode = 1;               // the window and picture boxes: 1 twips, 3 pixels
  std::size_t pictureBytes = 0;             // the icon's or picture's file; 0: none
};

inline constexpr std::uint32_t kTeal = 0x00808000, kWhite = 0x00FFFFFF, kSilver = 0x00C0C0C0,
                                kNavy = 0x00800000, kDarkGrey = 0x00404040, kLightTeal = 0x00C0C000;

// The picture boxes' scale: "0" to "3" over 76 characters.
inline const std::string kScaleCaption = std::string(2, ' ') + "0" + std::string(23, ' ') + "1" +
                                         std::string(24, ' ') + "2" + std::string(23, ' ') + "3";

inline const std::vector<LaidOut>& windowLayout() {
  using K = forms::format::Kind;
  constexpr LaidOutFont sans825{"MS Sans Serif", 82500, false}, sans12Bold{"MS Sans Serif", 120000, true},
      arial{"Arial", 142500, true};
  const auto button = [&](const char* name, const char* caption, std::int32_t l, std::int32_t t, std::int32_t w,
                          std::int32_t h, int tab) {
    return LaidOut{.name = name, .kind = K::CommandButton, .container = "Zelvar", .caption = caption,
                   .left = l, .top = t, .width = w, .height = h, .tab = tab, .font = sans12Bold};
  };
  const auto option = [&](const char* name, const char* caption, std::int32_t top, int tab) {
    return LaidOut{.name = name, .kind = K::OptionButton, .container = "Frame1", .caption = caption,
                   .left = 360, .top = top, .width = 615, .height = 615, .tab = tab, .back = kTeal,
                   .fore = kWhite, .font = arial, .selected = tab == 10};
  };
  const auto sheet = [](const char* name, std::int32_t l, std::int32_t t, std::int32_t h, int tab) {
    return LaidOut{.name = name, .kind = K::PictureBox, .container = "Zelvar", .left = l, .top = t,
                   .width = 245745, .height = h, .tab = tab, .shown = false, .pictureBytes = 21815414};
  };
  static const std::vector<LaidOut> layout{
      {.name = "Zelvar", .kind = K::Window, .caption = "MANDELBROT SET", .left = 45, .top = 330, .width = 15105,
       .height = 11025, .tab = 0, .back = kTeal, .fore = kDarkGrey, .font = LaidOutFont{"Arial", 97500, true},
       .scaleMode = 3, .pictureBytes = 766},
      button("CmdSlow", "Slow", 12840, 9360, 975, 495, 16),
      button("CmdFast", "Fast", 9480, 9360, 975, 495, 15),
      sheet("Picture4", 14160, 2640, 10500, 14),
      {.name = "Frame1", .kind = K::Frame, .container = "Zelvar", .caption = "   Path  ", .left = 7050,
       .top = 3300, .width = 1335, .height = 4575, .tab = 9, .back = kTeal, .fore = kWhite, .font = arial},
      option("Option4", " 4", 3200, 13),
      option("Option3", " 3", 2400, 12),
      option("Option2", " 2", 1600, 11),
      option("Option1", " 1", 800, 10),
      {.name = "Picture3", .kind = K::PictureBox, .container = "Zelvar", .left = 810, .top = 3360, .width = 6000,
       .height = 4500, .tab = 8, .pictureBytes = 61114},
      sheet("Picture2", 14880, 6240, 37500, 7),
      {.name = "Picture1", .kind = K::PictureBox, .container = "Zelvar", .left = 8610, .top = 3360,
       .width = 6000, .height = 4500, .tab = 4, .back = kWhite, .font = sans825, .scaleMode = 3},
      {.name = "Label2", .kind = K::Label, .container = "Picture1", .caption = kScaleCaption.c_str(), .left = 360,
       .top = 3120, .width = 2952, .height = 252, .tab = 6, .back = kWhite, .fore = kWhite, .font = sans825},
      {.name = "Label5", .kind = K::Label, .container = "Picture1", .caption = "x", .left = 2700, .top = 3180,
       .width = 132, .height = 192, .tab = 5, .back = kWhite, .fore = kWhite, .font = sans825},
      button("cmdPause", "P a u s e", 10200, 8400, 2892, 432, 3),
      button("cmdEnd", "Exit", 13560, 8400, 1032, 432, 2),
      button("cmdStart", "Start", 8610, 8400, 1032, 432, 1),
      {.name = "Label7", .kind = K::Label, .container = "Zelvar", .caption = "", .left = 2160, .top = 8250,
       .width = 3450, .height = 585, .tab = 19, .back = kSilver, .fore = kNavy,
       .font = LaidOutFont{"Times New Roman", 202500, true}, .paintsGround = true},
      {.name = "Label6", .kind = K::Label, .container = "Zelvar", .caption = "", .left = 720, .top = 9780,
       .width = 375, .height = 495, .tab = 18, .back = kTeal, .font = LaidOutFont{"MS Sans Serif", 120000, false}},
      {.name = "Label3", .kind = K::Label, .container = "Zelvar", .caption = "", .left = 1170, .top = 9840,
       .width = 1815, .height = 255, .tab = 17, .back = kTeal, .font = sans825},
      {.name = "Shape2", .kind = K::Shape, .container = "Zelvar", .left = 300, .top = 300, .width = 14760,
       .height = 10590, .lineWidth = 2},
      {.name = "Shape1", .kind = K::Shape, .container = "Zelvar", .left = 150, .top = 150, .width = 15060,
       .height = 10890, .lineColour = kLightTeal, .lineWidth = 2},
      {.name = "Label1", .kind = K::Label, .container = "Zelvar", .caption = " MANDELBROT SET", .left = 2895,
       .top = 960, .width = 9570, .height = 1155, .tab = 0, .back = kSilver, .fore = kNavy,
       .font = LaidOutFont{"Times New Roman", 480000, true}, .paintsGround = true},
  };
  return layout;
}

inline const LaidOut& laidOut(const std::string& name) {
  for (const LaidOut& c : windowLayout())
    if (name == c.name) return c;
  throw std::out_of_range("no control " + name + " in the layout");
}

}  // namespace testsupport
