#include "window/zelvar.hpp"

#include "forms/checked.hpp"
#include "forms/picture_box.hpp"

using forms::Event;

namespace {

constexpr forms::Binding<Zelvar> kBindings[] = {
    {"Zelvar", Event::Load, &Zelvar::Form_Load},
    {"cmdStart", Event::Click, &Zelvar::cmdStart_Click},
    {"cmdPause", Event::Click, &Zelvar::cmdPause_Click},
    {"cmdEnd", Event::Click, &Zelvar::cmdEnd_Click},
    {"CmdFast", Event::Click, &Zelvar::CmdFast_Click},
    {"CmdSlow", Event::Click, &Zelvar::CmdSlow_Click},
    {"Option1", Event::Click, &Zelvar::Option1_Click},
    {"Option2", Event::Click, &Zelvar::Option2_Click},
    {"Option3", Event::Click, &Zelvar::Option3_Click},
    {"Option4", Event::Click, &Zelvar::Option4_Click},
};

}  // namespace

std::span<const forms::Binding<Zelvar>> Zelvar::bindings() { return kBindings; }

void Zelvar::Form_Load() {
  frameDelay = 0.15f;
  pathChoice = forms::toByte(1);

  // The view gets no picture of its own, so a cleared view shows its back colour;
  // then frame 1 of the long route goes in, drawn before the window is first shown.
  {
    forms::PictureRef empty;
    forms::check(loadPicture(empty), "LoadPicture");
    forms::check(pictureBox("Picture1").setPicture(empty), "Picture1.Picture");
  }
  const forms::PictureRef sheet = sheetPicture("Picture2");
  paintCell(sheet, 0, 0);
}
