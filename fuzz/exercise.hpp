#pragma once
// What the fuzzers and the regression test do with one input: the same calls the
// program makes on its stored description, and then a read of everything the
// result exposes, so that a view pointing outside its input is touched at once.
// Each function returns normally or throws DescriptionError; anything else
// (another exception, a crash, a sanitizer report) is a fault of the reader.
#include <cstddef>
#include <cstdint>
#include <span>

#include "forms/controls.hpp"
#include "forms/errors.hpp"
#include "forms/description.hpp"
#include "forms/picture.hpp"
#include "forms/picture_box.hpp"

namespace forms::fuzzing {

// Every pixel (and mask bit) of a parsed picture, folded into a sum that the
// caller keeps so that the reads are not optimised away.
inline std::uint32_t touchPicture(const Picture& p) {
  std::uint32_t sum = 0;
  for (int y = 0; y < p.height(); ++y) {
    const std::uint8_t* row = p.packedRow(y);
    sum += row[0] + row[(p.stride() - 1)];
    for (int x = 0; x < p.width(); ++x) {
      sum += p.pixel(x, y);
      if (p.transparent(x, y)) ++sum;
    }
  }
  auto file = p.file();
  if (!file.empty()) sum += file.front() + file.back();
  return sum;
}

// Reads a block, builds its window and controls, and reads back every value and
// picture the controls hold.
inline std::uint32_t exerciseDescription(std::span<const std::uint8_t> block) {
  Description d = readDescription(block);
  std::uint32_t sum = 0;
  for (const Record& rec : d.records) {
    sum += static_cast<std::uint32_t>(rec.name.size() + rec.props.size() + rec.children.size());
    for (const Property& p : rec.props)
      if (const auto* pic = std::get_if<PictureValue>(&p.value); pic != nullptr && !pic->file.empty())
        sum += pic->file.front() + pic->file.back();
  }
  ControlTree tree = buildControls(d);
  for (const auto& c : tree.controls) {
    Rect r = c->windowRect();
    for (int v : {r.x, r.y, r.w, r.h, r.right(), r.bottom()}) sum += static_cast<std::uint32_t>(v);
    sum += static_cast<std::uint32_t>(c->showing());
    sum += static_cast<std::uint32_t>(c->caption.size() + c->font.face.size()) +
           static_cast<std::uint32_t>(c->font.pixelHeight());
    if (const auto* box = dynamic_cast<const PictureBox*>(c.get())) sum += touchPicture(*box->picture);
  }
  sum += touchPicture(tree.window().icon);
  return sum;
}

// Parses the input both as a bitmap file and as an icon file; each must either
// give a picture whose every pixel can be read or be refused.
inline std::uint32_t exercisePicture(std::span<const std::uint8_t> file) {
  std::uint32_t sum = 0;
  for (auto parse : {&Picture::fromBitmapFile, &Picture::fromIconFile}) {
    try {
      sum += touchPicture(parse(file, 0));
    } catch (const DescriptionError& e) {
      sum += static_cast<std::uint32_t>(e.offset());
    }
  }
  return sum;
}

}  // namespace forms::fuzzing
