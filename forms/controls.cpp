// The window and its controls from a read description. Each record becomes the
// class of its kind with that kind's defaults, then every value the record stores
// is applied over them. Pictures stay views into the block: nothing is decoded
// and no canvas is made here.
#include "forms/controls.hpp"

#include <algorithm>
#include <cstdlib>

#include "forms/errors.hpp"
#include "forms/kind_table.hpp"
#include "forms/picture_box.hpp"

namespace forms {

namespace {

using format::Kind;
using format::Prop;

constexpr std::uint32_t kSilver = 0x00C0C0C0;
constexpr std::uint32_t kBlack = 0x00000000;
constexpr std::int16_t kBorderSizable = 2;
constexpr std::int16_t kCentreOfScreen = 2;
// Places add up through the containers. Keeping every control's place in the
// window, and its far edges, within this many pixels keeps those sums (and the
// partial sums on the way) inside an int.
constexpr std::int64_t kFarthestPlace = std::int64_t{1} << 29;
// The window and each picture box get pixels of their size (the backend's
// target, a canvas). The largest the program needs is a frame sheet's box,
// 16383 x 2500, and all of them together about 53 million pixels; sizes far
// beyond that would only fail to allocate.
constexpr std::int64_t kLargestDrawing = std::int64_t{1} << 26;
constexpr std::int64_t kAllDrawings = std::int64_t{1} << 27;

std::unique_ptr<Control> makeControl(const Record& rec) {
  const auto make = kindInfo(rec.kind).make;
  if (make == nullptr) throw DescriptionError("no control class for the kind", rec.offset);
  return make();
}

// What a control is before its record's values: the same for every kind but
// those without a tab index (the shape), and the label, which paints no ground
// by default.
void applyDefaults(Control& c) {
  c.backColour = kSilver;
  c.foreColour = kBlack;
  c.font = FontSpec{"MS Sans Serif", 82500, false};
  c.tabIndex = kindInfo(c.kind).hasTabIndex ? 0 : -1;
  c.visible = true;
}

FontSpec fontFrom(const FontValue& f) { return FontSpec{utf8FromCp1251(f.face), f.size, f.weight >= 700}; }

Rect rectFrom(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) {
  return Rect{pixelsFromTwips(left), pixelsFromTwips(top), pixelsFromTwips(width), pixelsFromTwips(height)};
}

// The value of a property in the form the opcode table gives for the kind; a
// description put together by hand may hold another.
template <class T>
const T& as(const Property& p) {
  const T* v = std::get_if<T>(&p.value);
  if (v == nullptr) throw DescriptionError("value not in the form of its opcode", p.offset);
  return *v;
}

void apply(Control& c, const Property& p) {
  const format::OpcodeInfo* info = format::findOpcode(c.kind, p.opcode);
  if (info == nullptr) throw DescriptionError("opcode unknown for the kind", p.offset);
  auto* window = dynamic_cast<Window*>(&c);
  auto* box = dynamic_cast<PictureBox*>(&c);
  switch (info->prop) {
    case Prop::Caption: c.caption = utf8FromCp1251(as<TextValue>(p).bytes); break;
    case Prop::BackColour: c.backColour = as<ColourValue>(p).bgr; break;
    case Prop::ForeColour: c.foreColour = as<ColourValue>(p).bgr; break;
    case Prop::LineColour: static_cast<Shape&>(c).lineColour = as<ColourValue>(p).bgr; break;
    case Prop::Geometry: {
      const auto& g = as<GeometryValue>(p);
      c.rect = rectFrom(g.left, g.top, g.width, g.height);
      break;
    }
    case Prop::ClientArea: {
      const auto& a = as<ClientAreaValue>(p);
      window->clientArea = rectFrom(a.left, a.top, a.width, a.height);
      c.rect = Rect{0, 0, window->clientArea.w, window->clientArea.h};
      break;
    }
    case Prop::TabIndex: c.tabIndex = as<std::int16_t>(p); break;
    case Prop::Font: c.font = fontFrom(as<FontValue>(p)); break;
    case Prop::Picture: {
      const auto& pic = as<PictureValue>(p);
      if (window != nullptr) window->icon = Picture::fromIconFile(pic.file, pic.offset);
      if (box != nullptr) box->picture = std::make_shared<const Picture>(Picture::fromBitmapFile(pic.file, pic.offset));
      break;
    }
    case Prop::Shown: c.visible = as<std::uint8_t>(p) != 0; break;
    case Prop::ScaleMode:
      // The window draws nothing in its own scale: only a box keeps one.
      if (box != nullptr) box->scaleMode = as<ScaleValue>(p).mode;
      break;
    case Prop::Selected: static_cast<OptionButton&>(c).selected = as<std::uint8_t>(p) != 0; break;
    case Prop::LineWidth: static_cast<Shape&>(c).lineWidth = as<std::int16_t>(p); break;
    case Prop::WindowBorder: window->sizable = as<std::uint8_t>(p) == kBorderSizable; break;
    case Prop::StartPosition: window->centred = as<std::uint8_t>(p) == kCentreOfScreen; break;
    case Prop::PaintsGround: static_cast<Label&>(c).paintsGround = as<std::uint8_t>(p) == 1; break;
    // Stored, but nothing in this runtime depends on them.
    case Prop::FormName:
    case Prop::WindowByte26:
    case Prop::WindowByte27:
    case Prop::WindowByte4A:
    case Prop::KeepsDrawing:
    case Prop::BoxColour1F: break;
  }
}

// Where a record stores its place and size (the window: its client area).
std::size_t extentOffset(const Record& rec) {
  auto it = std::find_if(rec.props.begin(), rec.props.end(), [&](const Property& p) {
    const format::OpcodeInfo* info = format::findOpcode(rec.kind, p.opcode);
    return info != nullptr && (info->prop == Prop::Geometry || info->prop == Prop::ClientArea);
  });
  return it == rec.props.end() ? rec.offset : it->offset;
}

// Refuses a control whose rectangle in the window lies beyond kFarthestPlace
// (its containers have passed already), and a window or picture box larger
// than kLargestDrawing or taking the drawings so far beyond kAllDrawings.
void checkExtent(const Control& c, const Record& rec, std::int64_t& drawings) {
  std::int64_t x = c.rect.x, y = c.rect.y;
  for (const Control* p = c.parent; p != nullptr && p->parent != nullptr; p = p->parent) {
    x += p->rect.x;
    y += p->rect.y;
  }
  auto far = [](std::int64_t v) { return v < -kFarthestPlace || v > kFarthestPlace; };
  if (far(x) || far(y) || far(x + c.rect.w) || far(y + c.rect.h))
    throw DescriptionError("control " + rec.name + " lies too far from the window's origin", extentOffset(rec));
  const KindInfo kind = kindInfo(c.kind);
  const std::int64_t area = std::int64_t{std::max(c.rect.w, 0)} * std::max(c.rect.h, 0);
  if (!kind.ownsDrawing) return;
  drawings += area;
  if (area > kLargestDrawing || drawings > kAllDrawings)
    throw DescriptionError(std::string(kind.name) + " " + rec.name + " is " + std::to_string(c.rect.w) +
                               " x " + std::to_string(c.rect.h) + " pixels, more than its drawing can hold",
                           extentOffset(rec));
}

}  // namespace

int FontSpec::pixelHeight() const {
  // points * 96 / 72 with points = size / 10000, rounded half up in integers.
  return static_cast<int>((std::uint64_t{size} * 4 + 15000) / 30000);
}

// Twips that are not a whole number of pixels go to the nearest pixel; with 15
// twips to the pixel no value lies exactly half-way, and negative places round
// symmetrically (half away from zero) so that mirrored layouts stay mirrored.
int pixelsFromTwips(std::int32_t twips) {
  std::int64_t t = twips;
  std::int64_t px = (std::llabs(t) + format::kTwipsPerPixel / 2) / format::kTwipsPerPixel;
  return static_cast<int>(t < 0 ? -px : px);
}

Rect Control::windowRect() const {
  if (parent == nullptr) return Rect{0, 0, rect.w, rect.h};
  Rect r = rect;
  for (const Control* p = parent; p->parent != nullptr; p = p->parent) {
    r.x += p->rect.x;
    r.y += p->rect.y;
  }
  return r;
}

bool Control::showing() const {
  for (const Control* c = this; c != nullptr; c = c->parent)
    if (!c->visible) return false;
  return true;
}

Control* ControlTree::find(std::string_view name) const {
  auto it = std::find_if(controls.begin(), controls.end(), [&](const auto& c) { return c->name == name; });
  return it == controls.end() ? nullptr : it->get();
}

ControlTree buildControls(const Description& d) {
  // A description read from a block always passes these; one put together by
  // hand may not.
  if (d.records.empty() || d.records.front().kind != Kind::Window)
    throw DescriptionError("first record is not the window", d.records.empty() ? 0 : d.records.front().offset);
  ControlTree tree;
  tree.controls.reserve(d.records.size());
  // One empty picture for every box that stores none.
  auto empty = std::make_shared<const Picture>();
  std::int64_t drawings = 0;  // pixels of the window and the boxes so far
  for (const Record& rec : d.records) {
    auto c = makeControl(rec);
    c->name = rec.name;
    c->kind = rec.kind;
    c->index = rec.index;
    applyDefaults(*c);
    if (auto* box = dynamic_cast<PictureBox*>(c.get())) box->picture = empty;
    for (const Property& p : rec.props) apply(*c, p);
    if (rec.parent >= 0) {
      if (rec.parent >= static_cast<int>(tree.controls.size()))
        throw DescriptionError("container not stored before its control", rec.offset);
      Control* container = tree.controls[static_cast<std::size_t>(rec.parent)].get();
      c->parent = container;
      container->children.push_back(c.get());
    }
    checkExtent(*c, rec, drawings);
    tree.controls.push_back(std::move(c));
  }
  return tree;
}

}  // namespace forms
