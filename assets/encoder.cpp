/*
 * Serialises a layout and its pictures into one byte block. encodeDescription first builds the
 * Tree, which rejects records out of depth-first order, then writes the header and, for each
 * record, its properties followed by the structure codes that lead to the next record. resolve
 * turns properties into opcodes and checks their forms, so that writeValue can choose the bytes
 * from the variant's type alone. One Writer collects the output; sizes known only afterwards are
 * first written as zero and then patched.
 */
#include "assets/encoder.hpp"

#include <algorithm>
#include <limits>
#include <type_traits>

#include "forms/kind_table.hpp"

namespace assets {

namespace fmt = forms::format;

std::span<const std::uint8_t> PictureFiles::get(PictureSlot slot) const {
  switch (slot) {
    case PictureSlot::Icon: return icon;
    case PictureSlot::ShortSheet: return shortSheet;
    case PictureSlot::Map: return map;
    case PictureSlot::LongSheet: return longSheet;
  }
  // Reached only by a value that no case above names.
  throw EncodeError("unknown picture slot");
}

namespace {

// Narrows a size to its field's type, throwing where a plain cast would drop high bits: 300 for a
// one-byte field is an error, not 44.
template <class T>
T fitting(std::size_t value, const std::string& what) {
  if (value > std::numeric_limits<T>::max()) throw EncodeError(what + " is too long: " + std::to_string(value));
  return static_cast<T>(value);
}

// Appends to a growing block. Wider integers are split by shifts, low byte first, so the output
// does not depend on the host's byte order. The expected size is only a reservation; writing more
// is allowed.
class Writer {
 public:
  explicit Writer(std::size_t expected) { out_.reserve(expected); }

  void u8(std::uint8_t v) { out_.push_back(v); }
  void u16(std::uint16_t v) {
    u8(static_cast<std::uint8_t>(v));
    u8(static_cast<std::uint8_t>(v >> 8));
  }
  void u32(std::uint32_t v) {
    u16(static_cast<std::uint16_t>(v));
    u16(static_cast<std::uint16_t>(v >> 16));
  }
  void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
  void bytes(std::span<const std::uint8_t> b) { out_.insert(out_.end(), b.begin(), b.end()); }
  void chars(std::string_view s) { out_.insert(out_.end(), s.begin(), s.end()); }
  // The length leaves out the closing zero byte: "ab" becomes 02 00 61 62 00.
  void text(std::string_view s, const std::string& what) {
    u16(fitting<std::uint16_t>(s.size(), what));
    chars(s);
    u8(0);
  }
  // Overwrites four bytes that must already have been written; it does not extend the block.
  void patch32(std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out_[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
  }
  std::size_t size() const { return out_.size(); }
  // Moves the buffer out, so it has to be the last call on the writer.
  std::vector<std::uint8_t> take() { return std::move(out_); }

 private:
  std::vector<std::uint8_t> out_;
};

bool fitsShort(std::int32_t v) {
  // -32768 would read as the long-form mark in the place of the left.
  return v > std::numeric_limits<std::int16_t>::min() && v <= std::numeric_limits<std::int16_t>::max();
}

// One value outside the short range switches all four to the long form: a width of 40000 turns 8
// bytes into 18, the two-byte mark and four 32-bit values. The mark stands where a short left
// would, which is how the two forms are told apart.
void writeGeometry(Writer& w, const forms::GeometryValue& g) {
  const bool longForm = g.longForm || !fitsShort(g.left) || !fitsShort(g.top) || !fitsShort(g.width) ||
                        !fitsShort(g.height);
  if (longForm) {
    w.u16(fmt::kLongGeometry);
    for (std::int32_t v : {g.left, g.top, g.width, g.height}) w.i32(v);
  } else {
    for (std::int32_t v : {g.left, g.top, g.width, g.height}) w.u16(static_cast<std::uint16_t>(v));
  }
}

// Writes only the value; the opcode before it is the caller's. The static_assert in the last
// branch stops compilation if LayoutValue gains an alternative that has no branch here.
void writeValue(Writer& w, const LayoutValue& value, const PictureFiles& pictures, const std::string& what) {
  std::visit(
      [&](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, forms::TextValue>) {
          w.text(v.bytes, what);
        } else if constexpr (std::is_same_v<T, forms::ColourValue>) {
          w.u32(v.bgr);
        } else if constexpr (std::is_same_v<T, std::uint8_t>) {
          w.u8(v);
        } else if constexpr (std::is_same_v<T, std::int16_t>) {
          w.u16(static_cast<std::uint16_t>(v));
        } else if constexpr (std::is_same_v<T, forms::ScaleValue>) {
          w.u16(static_cast<std::uint16_t>(v.mode));
          w.u16(v.extra);
        } else if constexpr (std::is_same_v<T, forms::GeometryValue>) {
          writeGeometry(w, v);
        } else if constexpr (std::is_same_v<T, forms::ClientAreaValue>) {
          for (std::int32_t c : {v.left, v.top, v.width, v.height}) w.i32(c);
        } else if constexpr (std::is_same_v<T, forms::FontValue>) {
          w.u8(v.lead);
          w.u16(v.charset);
          w.u8(v.style);
          w.u16(v.weight);
          w.u32(v.size);
          // Unlike text(), the face name has a one-byte length and no closing zero, so it is
          // limited to 255 bytes.
          w.u8(fitting<std::uint8_t>(v.face.size(), what + " face name"));
          w.chars(v.face);
        } else {
          static_assert(std::is_same_v<T, PictureSlot>);
          const auto file = pictures.get(v);
          // The 8 is added before the range check and taken off after it, so that the larger outer
          // length is known to fit as well. A file of 100 bytes is written with lengths 108 and
          // 100.
          const auto n = fitting<std::uint32_t>(file.size() + 8, what + " picture") - 8;
          w.u32(n + 8);
          w.bytes(fmt::kPictureTag);
          w.u32(n);
          w.bytes(file);
        }
      },
      value);
}

// value points into the record's own properties, so the layout must stay alive and unchanged while
// this is in use.
struct Resolved {
  std::uint8_t opcode;
  const LayoutValue* value;
};

// Looks every property up in the opcode table of the record's kind and puts
// them in opcode order.
std::vector<Resolved> resolve(const LayoutRecord& r) {
  std::vector<Resolved> out;
  for (const auto& p : r.props) {
    const int opcode = fmt::opcodeFor(r.kind, p.prop);
    if (opcode < 0)
      throw EncodeError(r.name + ": a " + forms::kindInfo(r.kind).name + " has no opcode for property " +
                        std::to_string(static_cast<int>(p.prop)));
    const auto op = static_cast<std::uint8_t>(opcode);
    const fmt::OpcodeInfo* info = fmt::findOpcode(r.kind, op);
    // The variant's index is compared with the number of the form, so the alternatives of
    // LayoutValue must keep the same order as the form enumerators.
    if (info == nullptr || p.value.index() != static_cast<std::size_t>(info->form))
      throw EncodeError(r.name + ": opcode " + std::to_string(opcode) + " holds a value of the wrong form");
    out.push_back({op, &p.value});
  }
  std::stable_sort(out.begin(), out.end(), [](const Resolved& a, const Resolved& b) { return a.opcode < b.opcode; });
  // Sorting has brought equal opcodes together, so comparing neighbours finds every duplicate.
  for (std::size_t i = 1; i < out.size(); ++i)
    if (out[i].opcode == out[i - 1].opcode)
      throw EncodeError(r.name + ": opcode " + std::to_string(out[i].opcode) + " given twice");
  return out;
}

// The tree of containers. The stored order must be depth first: each record's
// container is the record before it or one of that record's containers.
struct Tree {
  std::vector<std::vector<int>> children;

  explicit Tree(std::span<const LayoutRecord> layout) : children(layout.size()) {
    if (layout.empty() || layout[0].kind != fmt::Kind::Window || layout[0].parent != -1)
      throw EncodeError("the layout must begin with the window");
    // Walks from the previous record up through its containers, looking for this record's parent.
    // After 0, 1 in 0 and 2 in 1, record 3 may lie in 2, 1 or 0; once 3 lies in 0, record 4 can no
    // longer go into 1. A parent of -1 or a later index is never met on the walk, so the index
    // into children below is valid.
    for (std::size_t i = 1; i < layout.size(); ++i) {
      const int parent = layout[i].parent;
      if (layout[i].kind == fmt::Kind::Window) throw EncodeError(layout[i].name + ": a second window");
      bool onPath = false;
      for (int a = static_cast<int>(i) - 1; a >= 0 && !onPath; a = layout[static_cast<std::size_t>(a)].parent)
        onPath = a == parent;
      if (!onPath) throw EncodeError(layout[i].name + ": not stored directly after its container's records");
      children[static_cast<std::size_t>(parent)].push_back(static_cast<int>(i));
    }
  }

  // Children were added in stored order, so the back one is the last. The window has no parent and
  // must not be passed.
  bool lastChild(std::span<const LayoutRecord> layout, int i) const {
    return children[static_cast<std::size_t>(layout[static_cast<std::size_t>(i)].parent)].back() == i;
  }
};

// Descend into a container, go on to the next sibling, or close as many
// containers as end here; the window's close ends the block.
void writeStructure(Writer& w, std::span<const LayoutRecord> layout, const Tree& tree, int i) {
  // In depth-first order the record after a container with children is its first child, so a
  // single code is enough.
  if (!tree.children[static_cast<std::size_t>(i)].empty()) {
    w.u8(static_cast<std::uint8_t>(fmt::Structure::FirstChild));
    return;
  }
  // Climbs until a node has a sibling still to come. With 1 and 3 in window 0, and 2 in 1, record
  // 2 is followed by Up and NextSibling, and record 3 by Up and End.
  for (int node = i;; node = layout[static_cast<std::size_t>(node)].parent) {
    if (layout[static_cast<std::size_t>(node)].parent < 0) {
      w.u8(static_cast<std::uint8_t>(fmt::Structure::End));
      return;
    }
    if (!tree.lastChild(layout, node)) {
      w.u8(static_cast<std::uint8_t>(fmt::Structure::NextSibling));
      return;
    }
    w.u8(static_cast<std::uint8_t>(fmt::Structure::Up));
  }
}

void writeRecord(Writer& w, const LayoutRecord& r, std::uint8_t index, const PictureFiles& pictures) {
  const std::size_t start = w.size();
  w.u32(0);  // size, patched below
  w.u8(index);
  w.text(r.name, "name of " + r.name);
  w.u8(static_cast<std::uint8_t>(r.kind));
  for (const Resolved& p : resolve(r)) {
    w.u8(p.opcode);
    writeValue(w, *p.value, pictures, r.name + " opcode " + std::to_string(p.opcode));
  }
  w.u8(fmt::kRecordEnd);
  // The size counts its own four bytes and the end mark, but not the structure codes written after
  // the record.
  w.patch32(start, fitting<std::uint32_t>(w.size() - start, "record " + r.name));
}

}  // namespace

std::vector<std::uint8_t> encodeDescription(std::span<const LayoutRecord> layout, const PictureFiles& pictures) {
  const Tree tree(layout);
  // The window is not counted. Tree has to be built first: it rejects an empty layout, for which
  // size() - 1 would wrap round. The check against 255 also keeps the one-byte record indices
  // below exact.
  const auto count = fitting<std::uint8_t>(layout.size() - 1, "number of controls");

  std::size_t picturesSize = 0;
  for (const auto& r : layout)
    for (const auto& p : r.props)
      if (const auto* slot = std::get_if<PictureSlot>(&p.value)) picturesSize += pictures.get(*slot).size();
  // Room for the pictures plus 64 KiB for the rest, to avoid copying the pictures again as the
  // block grows.
  Writer w(fmt::kHeaderSize + picturesSize + 64 * 1024);

  w.bytes(fmt::kMagic);
  w.u8(count);
  w.bytes(fmt::kClassId);
  w.bytes(fmt::kInterfaceId);
  w.bytes(fmt::kWindowKindId);
  for (std::size_t i = 0; i < fmt::kReservedSize; ++i) w.u8(0);
  w.u32(0);  // length, patched below

  for (std::size_t i = 0; i < layout.size(); ++i) {
    writeRecord(w, layout[i], static_cast<std::uint8_t>(i), pictures);
    writeStructure(w, layout, tree, static_cast<int>(i));
  }
  // This length runs from its own field to the end of the block, leaving out the header bytes
  // before it.
  w.patch32(fmt::kLengthFieldOffset,
            fitting<std::uint32_t>(w.size() - fmt::kLengthFieldOffset, "description block"));
  return w.take();
}

}  // namespace assets
