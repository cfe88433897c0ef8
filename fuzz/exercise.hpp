#pragma once
// What the fuzzers and the regression test do with one input: the same calls the
// program makes on its stored description, and then a read of everything the
// result exposes, so that a view pointing outside its input is touched at once;
// and a whole run of the runtime on it.
// Each function returns normally or throws DescriptionError; anything else
// (another exception, a crash, a sanitizer report) is a fault of the reader.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>

#include "forms/controls.hpp"
#include "forms/errors.hpp"
#include "forms/form.hpp"
#include "forms/backends/headless_backend.hpp"
#include "forms/runtime.hpp"
#include "forms/description/description.hpp"
#include "forms/description/picture.hpp"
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

// Every pixel of a box's canvas, folded like touchPicture.
inline std::uint32_t touchCanvas(const Canvas& c) {
  std::uint32_t sum = 0;
  for (std::uint32_t p : c.pixels()) sum += p;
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
    if (auto* box = dynamic_cast<PictureBox*>(c.get())) {
      sum += touchPicture(*box->picture);
      // The runtime gives every box it shows a canvas of its size.
      if (box->showing()) sum += touchCanvas(box->canvas());
    }
  }
  sum += touchPicture(tree.window().icon);
  // And the window pixels of its client size, as a backend makes them.
  const Rect client = tree.window().clientArea;
  sum += static_cast<std::uint32_t>(Canvas(client.w, client.h).pixels().size());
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

// The parameters of a copy and a dot, as the first kCopyHeader bytes of a
// copy input; the rest of the input is the source picture's file.
inline constexpr std::size_t kCopyHeader = 36;

// A picture box of a random small size takes a copy of the input's picture
// (a bitmap, an icon, or none) at random places and sizes in either scale, a
// dot of a random pen width, and a clear; every call must return a status and
// leave a canvas that can be read through.
inline std::uint32_t exerciseCopy(std::span<const std::uint8_t> input) {
  if (input.size() < kCopyHeader) return 0;
  std::size_t at = 0;
  auto take = [&](auto& v) {
    std::memcpy(&v, input.data() + at, sizeof v);
    at += sizeof v;
  };
  std::uint8_t width = 0, height = 0, flags = 0, pen = 0;
  float dstX = 0, dstY = 0, dotX = 0, dotY = 0;
  std::int16_t dstW = 0, dstH = 0, srcX = 0, srcY = 0, srcW = 0, srcH = 0;
  std::int32_t colour = 0;
  take(width), take(height), take(flags), take(pen);
  take(dstX), take(dstY), take(dstW), take(dstH), take(srcX), take(srcY), take(srcW), take(srcH);
  take(dotX), take(dotY), take(colour);

  const auto file = input.subspan(kCopyHeader);
  auto source = std::make_shared<Picture>();
  for (auto parse : {&Picture::fromBitmapFile, &Picture::fromIconFile}) {
    try {
      *source = parse(file, 0);
      break;
    } catch (const DescriptionError&) {
    }
  }

  PictureBox box;
  box.rect = Rect{0, 0, width % 64 + (flags & 0x80 ? 0 : 1), height % 48 + 1};
  box.backColour = 0x00C0C0C0;
  if (flags & 0x40) box.picture = source;
  else box.picture = std::make_shared<const Picture>();
  // An empty variant takes the copy's default for that argument.
  auto arg = [&](std::int16_t v, int bit) { return flags & (1 << bit) ? Variant{} : Variant{v}; };
  std::uint32_t sum = static_cast<std::uint32_t>(box.setScaleMode(flags & 0x20 ? 1 : 3));
  sum += static_cast<std::uint32_t>(box.setDrawWidth(static_cast<std::int16_t>(pen % 40)));
  sum += static_cast<std::uint32_t>(box.paintPicture(source, dstX, dstY, arg(dstW, 0), arg(dstH, 0), arg(srcX, 1),
                                                     arg(srcY, 1), arg(srcW, 2), arg(srcH, 2),
                                                     flags & 0x08 ? Variant{} : Variant{std::int32_t{0xCC0020}}));
  sum += touchCanvas(box.canvas());
  sum += static_cast<std::uint32_t>(box.pset(2, dotX, dotY, colour));
  sum += touchCanvas(box.canvas());
  sum += static_cast<std::uint32_t>(box.cls());
  sum += static_cast<std::uint32_t>(box.setPicture(source));
  sum += touchCanvas(box.canvas());
  return sum;
}

// A window class with no handlers: a run of it exercises the platform alone.
class BareForm : public Form {
 public:
  explicit BareForm(Runtime& runtime) : Form(runtime) {}
  static std::span<const Binding<BareForm>> bindings() { return {}; }
};

// A whole run of the runtime on the block, on the headless backend: the window
// built and composed with its painters and text, a click on every control, the
// keyboard's focus keys, then the end of input.
inline std::uint32_t exerciseRuntime(std::span<const std::uint8_t> block) {
  HeadlessBackend backend;
  Runtime runtime(block, backend);
  double t = 36001.0;
  for (const auto& c : runtime.controls().controls) {
    const Rect r = c->windowRect();
    backend.click(t, r.x + r.w / 2, r.y + r.h / 2);
    t += 0.1;
  }
  for (Key k : {Key::Tab, Key::Space, Key::Down, Key::Tab, Key::Enter}) {
    backend.key(t, k);
    t += 0.1;
  }
  return static_cast<std::uint32_t>(runtime.run<BareForm>().status + backend.presents());
}

}  // namespace forms::fuzzing
