// The reader of the stored window description. It trusts nothing in the block:
// every read is bounds-checked (ByteReader), every length is compared with what
// it claims to count, and the first fault found is reported with its offset.
#include "forms/description/description.hpp"

#include <algorithm>
#include <cstdio>
#include <string>

#include "forms/description/byte_reader.hpp"
#include "forms/errors.hpp"
#include "forms/kind_table.hpp"

namespace forms {

namespace {

using format::Kind;
using format::ValueForm;

// Callers pass single bytes, so four characters and the terminator fit the buffer.
std::string hex(unsigned v) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "0x%02X", v);
  return buf;
}

[[noreturn]] void fail(const std::string& what, std::size_t offset) { throw DescriptionError(what, offset); }

TextValue readText(ByteReader& r) {
  // The length leaves out the terminator: "Hi" is stored as 02 00 48 69 00. The terminator is
  // tested as well, so a wrong length is usually caught here.
  std::uint16_t n = r.u16("text length");
  auto bytes = r.bytes(n, "text");
  std::size_t at = r.offset();
  if (r.u8("text terminator") != 0) fail("text not 0-terminated", at);
  return TextValue{std::string(bytes.begin(), bytes.end())};
}

GeometryValue readGeometry(ByteReader& r) {
  GeometryValue g;
  // The first word decides the form: the marker announces four 32-bit values, and any other word
  // is already the left of the short form.
  std::uint16_t first = r.u16("geometry");
  if (first == format::kLongGeometry) {
    g.longForm = true;
    g.left = r.i32("geometry left");
    g.top = r.i32("geometry top");
    g.width = r.i32("geometry width");
    g.height = r.i32("geometry height");
  } else {
    // The word was read unsigned to compare it with the marker; the cast gives it back its sign.
    g.left = static_cast<std::int16_t>(first);
    g.top = r.i16("geometry top");
    g.width = r.i16("geometry width");
    g.height = r.i16("geometry height");
  }
  return g;
}

FontValue readFont(ByteReader& r) {
  FontValue f;
  f.lead = r.u8("font");
  f.charset = r.u16("font character set");
  f.style = r.u8("font style");
  f.weight = r.u16("font weight");
  f.size = r.u32("font size");
  // Unlike other texts, the face has a one-byte length and no terminator.
  std::uint8_t n = r.u8("font face length");
  auto face = r.bytes(n, "font face");
  f.face.assign(face.begin(), face.end());
  return f;
}

PictureValue readPicture(ByteReader& r) {
  std::size_t at = r.offset();
  std::uint32_t following = r.u32("picture length");
  std::size_t tagAt = r.offset();
  auto tag = r.bytes(format::kPictureTag.size(), "picture tag");
  if (!std::equal(tag.begin(), tag.end(), format::kPictureTag.begin())) fail("picture tag is not 6C 74 00 00", tagAt);
  std::uint32_t n = r.u32("picture data length");
  // The outer length counts the tag, the inner length field and the data, so 100 bytes of data
  // need 108 here. The sum is made in 64 bits because an inner length near the 32-bit limit would
  // wrap round to a small number and could match.
  if (static_cast<std::uint64_t>(n) + 8 != following)
    fail("picture lengths disagree (" + std::to_string(following) + " is not " + std::to_string(n) + " + 8)", at);
  PictureValue p;
  // Taken before bytes() moves the reader on, so it is where the picture's own data begins. The
  // data itself is not copied: the block must outlive the value.
  p.offset = r.offset();
  p.file = r.bytes(n, "picture data");
  return p;
}

Value readValue(ByteReader& r, ValueForm form) {
  switch (form) {
    case ValueForm::Text: return readText(r);
    case ValueForm::Colour: return ColourValue{r.u32("colour")};
    case ValueForm::Byte: return r.u8("byte value");
    case ValueForm::Int16: return r.i16("16-bit value");
    case ValueForm::Scale: {
      ScaleValue s;
      s.mode = r.i16("scale mode");
      s.extra = r.u16("scale value");
      return s;
    }
    case ValueForm::Geometry: return readGeometry(r);
    case ValueForm::ClientArea: {
      ClientAreaValue c;
      c.left = r.i32("client area left");
      c.top = r.i32("client area top");
      c.width = r.i32("client area width");
      c.height = r.i32("client area height");
      return c;
    }
    case ValueForm::Font: return readFont(r);
    case ValueForm::Picture: return readPicture(r);
  }
  fail("value form unknown to the reader", r.offset());
}

// One record, from its size field to its end byte; `expected` is the index it must carry.
Record readRecord(ByteReader& r, std::uint8_t expected) {
  Record rec;
  // The size field counts itself, so the record's start is kept from before it is read.
  rec.offset = r.offset();
  std::uint32_t size = r.u32("record size");

  std::size_t at = r.offset();
  rec.index = r.u8("record index");
  if (rec.index != expected)
    fail("record index " + std::to_string(rec.index) + " out of sequence (expected " + std::to_string(expected) + ")",
         at);

  std::uint16_t n = r.u16("name length");
  auto name = r.bytes(n, "name");
  rec.name.assign(name.begin(), name.end());
  at = r.offset();
  if (r.u8("name terminator") != 0) fail("name not 0-terminated", at);

  at = r.offset();
  std::uint8_t kind = r.u8("kind");
  // Tested before the cast, so that the opcode and name lookups below get a kind the table knows.
  if (findKind(kind) == nullptr) fail("unknown kind " + hex(kind), at);
  rec.kind = static_cast<Kind>(kind);
  // The window is the first record and no other; buildControls refuses a description that starts
  // otherwise, and the tree takes its first control for the window.
  if (expected == 0 && rec.kind != Kind::Window) fail("first record is not the window", at);
  if (expected != 0 && rec.kind == Kind::Window) fail("a control record of the window's kind", at);

  // Starts below every byte value, so that opcode 0 could come first.
  int last = -1;
  for (;;) {
    at = r.offset();
    std::uint8_t op = r.u8("opcode or record end");
    if (op == format::kRecordEnd) break;
    const format::OpcodeInfo* info = format::findOpcode(rec.kind, op);
    if (info == nullptr) fail("unknown opcode " + hex(op) + " in the " + kindInfo(rec.kind).name + "'s record", at);
    // Strictly rising opcodes also rule out duplicates, so a record holds at most one value for
    // each.
    if (op <= last) fail("opcode " + hex(op) + " not above the one before it", at);
    last = op;
    // The offset kept is that of the opcode, not of its value; later errors about the property
    // point there.
    rec.props.push_back(Property{op, readValue(r, info->form), at});
  }
  // The stored size does not steer the reading, it is only compared afterwards. A one-letter name
  // and no properties make 4 + 1 + 2 + 1 + 1 + 1 + 1 = 11 bytes, end byte included.
  std::size_t actual = r.offset() - rec.offset;
  if (size != actual)
    fail("record size " + std::to_string(size) + " does not reach its end byte (" + std::to_string(actual) + ")",
         rec.offset);
  return rec;
}

}  // namespace

// Null when the record does not store the opcode. The pointer goes into props and lasts only until
// that vector changes.
const Property* Record::find(std::uint8_t opcode) const {
  auto it = std::find_if(props.begin(), props.end(), [&](const Property& p) { return p.opcode == opcode; });
  return it == props.end() ? nullptr : &*it;
}

// Reads the header, then the records in stored order, and returns only at an end code that agrees
// with the tree, the block's size and the record count. Pictures in the result are views into the
// block.
Description readDescription(std::span<const std::uint8_t> block) {
  ByteReader r(block);
  Description d;

  auto magic = r.bytes(format::kMagic.size(), "header magic");
  if (!std::equal(magic.begin(), magic.end(), format::kMagic.begin())) fail("bad magic (not FF CC 31 00)", 0);
  std::size_t countAt = r.offset();
  std::uint8_t count = r.u8("record count");
  auto copyGuid = [&](format::Guid& g, const char* what) {
    auto b = r.bytes(g.size(), what);
    std::copy(b.begin(), b.end(), g.begin());
  };
  copyGuid(d.classId, "class identifier");
  copyGuid(d.interfaceId, "interface identifier");
  copyGuid(d.kindId, "window kind identifier");
  r.bytes(format::kReservedSize, "reserved bytes");
  std::uint32_t length = r.u32("length field");
  // The length runs from its own field to the end of the block, the field included.
  if (length != block.size() - format::kLengthFieldOffset)
    fail("length field " + std::to_string(length) + " does not reach the block's last byte (" +
             std::to_string(block.size() - format::kLengthFieldOffset) + ")",
         format::kLengthFieldOffset);

  // The structure codes after each record say where the next one belongs:
  // `current` is the record a code applies to, and going up moves it to the
  // container. The tree closes when the window's children are closed.
  int parent = -1;
  // Each pass reads one record, then codes until one announces another record. A window holding a
  // frame with a button in it, then a label beside the frame, has the codes FirstChild,
  // FirstChild, Up, NextSibling, Up, End.
  for (;;) {
    // Indexes run from 0 to 255, so a 257th record is refused before the cast below could wrap its
    // number to 0.
    if (d.records.size() > 255) fail("more records than an index can number", r.offset());
    Record rec = readRecord(r, static_cast<std::uint8_t>(d.records.size()));
    // Parents and children are linked by position, not by pointer, because the vector may move its
    // records as it grows. A container always has a lower position than what it holds.
    int pos = static_cast<int>(d.records.size());
    rec.parent = parent;
    if (parent >= 0) d.records[static_cast<std::size_t>(parent)].children.push_back(pos);
    d.records.push_back(std::move(rec));

    int current = pos;
    bool more = false;
    while (!more) {
      std::size_t at = r.offset();
      std::uint8_t code = r.u8("structure code");
      Record& cur = d.records[static_cast<std::size_t>(current)];
      switch (static_cast<format::Structure>(code)) {
        case format::Structure::FirstChild:
          // A record just read has no children yet, while one reached by going up has at least
          // one. So this code is good only directly after its container's record.
          if (!cur.children.empty()) fail("first-child code for a container already closed", at);
          parent = current;
          more = true;
          break;
        case format::Structure::NextSibling:
          // Only the window has no parent, and nothing can stand beside it.
          if (cur.parent < 0) fail("next-sibling code after the window", at);
          parent = cur.parent;
          more = true;
          break;
        case format::Structure::Up:
          if (cur.parent < 0) fail("up code goes past the window", at);
          // No record follows yet: the loop reads another code, now applied to the container.
          current = cur.parent;
          break;
        case format::Structure::End:
          // Position 0 is the window; ending anywhere deeper would leave a container open. A
          // window without controls may end at once.
          if (current != 0) fail("end code before every container is closed", at);
          if (r.left() != 0) fail("bytes after the end code", r.offset());
          // The stored count leaves out the window. Adding 1u works in unsigned int, so 255 gives
          // 256 and does not wrap.
          if (count + 1u != d.records.size())
            fail("record count " + std::to_string(count) + " does not match the " +
                     std::to_string(d.records.size() - 1) + " control records",
                 countAt);
          return d;
        default: fail("bad structure code " + hex(code), at);
      }
    }
  }
}

}  // namespace forms
