#pragma once
// What the program is built from: the controls' places and the pictures, read
// by the forms layer from the same block the program carries.
#include <cstdint>
#include <vector>

#include "forms/controls.hpp"
#include "forms/description/description.hpp"
#include "forms/picture_box.hpp"
#include "testing/file_bytes.hpp"

namespace mftest {

struct Reference {
  std::vector<std::uint8_t> block;
  forms::ControlTree tree;

  Reference() {
    block = testsupport::fileBytes(MF_DESCRIPTION_BIN);
    tree = forms::buildControls(forms::readDescription(block));
  }
  forms::Rect rect(const char* name) const { return tree.find(name)->windowRect(); }
  const forms::Picture& picture(const char* box) const {
    return *static_cast<const forms::PictureBox&>(*tree.find(box)).picture;
  }
  forms::Canvas frameOneOfTheLongSheet() const {
    const auto& sheet = picture("Picture2");
    forms::Canvas c(400, 300);
    for (int y = 0; y < 300; ++y)
      for (int x = 0; x < 400; ++x) c.set(x, y, sheet.pixel(x, y));
    return c;
  }
};

}  // namespace mftest
