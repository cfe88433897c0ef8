// The reader against the hand-built fixture: every value form and structure code
// decoded field by field, and every kind of malformed block rejected with its
// fault and offset.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "forms/description/description.hpp"
#include "forms/errors.hpp"
#include "testing/fixture.hpp"

namespace forms {
namespace {

using format::Kind;
using testing::Fixture;
using testing::makeFixture;

// The type argument is itself a check: std::get throws std::bad_variant_access when the stored
// value has another form, so asking opcode 0x0A for std::uint8_t also proves how it was decoded.
// The returned reference points into the record, so the Description has to outlive it.
template <class T>
const T& valueOf(const Record& r, std::uint8_t opcode) {
  const Property* p = r.find(opcode);
  EXPECT_NE(p, nullptr) << r.name << " opcode " << int(opcode);
  return std::get<T>(p->value);
}

TEST(Description, HeaderAndRecordsInStoredOrder) {
  Fixture f = makeFixture();
  Description d = readDescription(f.block);
  EXPECT_EQ(d.classId, format::kClassId);
  EXPECT_EQ(d.interfaceId, format::kInterfaceId);
  EXPECT_EQ(d.kindId, format::kWindowKindId);

  // Index i here is also the record's stored index and the number in its fixture mark, so Label2,
  // fourth in the list, must be record 3 at mark rec3.
  const std::vector<std::pair<std::string, Kind>> expected = {
      {"Zelvar", Kind::Window},       {"Picture1", Kind::PictureBox}, {"Label1", Kind::Label},
      {"Label2", Kind::Label},        {"Frame1", Kind::Frame},        {"Option1", Kind::OptionButton},
      {"Option2", Kind::OptionButton}, {"Picture2", Kind::PictureBox}, {"cmdStart", Kind::CommandButton},
      {"Shape1", Kind::Shape},        {"Shape2", Kind::Shape}};
  // Fatal on purpose: with fewer records than expected the loop below would index past the end of
  // d.records.
  ASSERT_EQ(d.records.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const Record& r = d.records[i];
    EXPECT_EQ(r.index, i);
    EXPECT_EQ(r.name, expected[i].first);
    EXPECT_EQ(r.kind, expected[i].second) << r.name;
    // The malformed cases rewrite the record size at this same mark, so a record's offset is that
    // of its size field, not of its index or name.
    EXPECT_EQ(r.offset, f.at.at("rec" + std::to_string(i)));
  }
}

// Parents and children are indices into d.records, and -1 is the parent of the window alone.
// Records are stored depth first: record 4 follows record 3 in the block, yet it is a child of 0,
// because the codes after record 3 first go up out of record 1.
TEST(Description, ContainersFromStructureCodes) {
  const Fixture f = makeFixture();
  Description d = readDescription(f.block);
  // Indices are signed so that -1 can mean no parent; the cast only serves the vector's unsigned
  // subscript, and passing -1 would index far out of range.
  auto parentOf = [&](int i) { return d.records[static_cast<std::size_t>(i)].parent; };
  auto childrenOf = [&](int i) { return d.records[static_cast<std::size_t>(i)].children; };
  EXPECT_EQ(parentOf(0), -1);
  // Direct children only, in stored order: 2 and 3 are missing here because they hang under 1, as
  // 5 and 6 do under 4.
  EXPECT_EQ(childrenOf(0), (std::vector<int>{1, 4, 7, 8, 9, 10}));
  EXPECT_EQ(childrenOf(1), (std::vector<int>{2, 3}));
  EXPECT_EQ(childrenOf(4), (std::vector<int>{5, 6}));
  for (int i : {1, 4, 7, 8, 9, 10}) EXPECT_EQ(parentOf(i), 0) << i;
  for (int i : {2, 3}) EXPECT_EQ(parentOf(i), 1) << i;
  for (int i : {5, 6}) EXPECT_EQ(parentOf(i), 4) << i;
  // Record 7 is a picture box like record 1 but has nothing inside, so an empty child list does
  // not mean that the kind cannot hold children.
  for (int i : {2, 3, 5, 6, 7, 8, 9, 10}) EXPECT_TRUE(childrenOf(i).empty()) << i;
}

TEST(Description, EveryValueForm) {
  Fixture f = makeFixture();
  Description d = readDescription(f.block);
  const Record& w = d.records[0];

  EXPECT_EQ(valueOf<TextValue>(w, 0x01).bytes, "Tiny");
  // The bytes run blue, green, red from high to low: 0x00808000 is blue 0x80, green 0x80 and red
  // 0.
  EXPECT_EQ(valueOf<ColourValue>(w, 0x03).bgr, 0x00808000u);
  EXPECT_EQ(valueOf<std::uint8_t>(w, 0x0A), 2);
  EXPECT_EQ(valueOf<ScaleValue>(w, 0x19), (ScaleValue{3, 0x43}));
  EXPECT_EQ(valueOf<ClientAreaValue>(w, 0x35), (ClientAreaValue{45, 330, 4500, 3000}));
  EXPECT_EQ(valueOf<FontValue>(w, 0x40), (FontValue{1, 204, 0, 700, 97500, "Arial"}));

  const auto& icon = valueOf<PictureValue>(w, 0x23);
  auto iconFile = testing::tinyIcon();
  EXPECT_EQ(icon.offset, f.at.at("icon"));
  // Equal pointers prove that the picture is a view into the block and not a copy. The block must
  // therefore stay alive and unchanged for as long as the PictureValue is used, which is why the
  // fixture is held in a local.
  EXPECT_EQ(icon.file.data(), f.block.data() + f.at.at("icon"));
  EXPECT_EQ(std::vector<std::uint8_t>(icon.file.begin(), icon.file.end()), iconFile);

  const Record& label1 = d.records[2];
  // Text stays as raw code page bytes, here C0 E1 20 30 98. Byte 0x98 has no character in code
  // page 1251, so decoding while reading would lose it. The space in the literal also ends the
  // \xE1 escape, which would otherwise swallow the 0.
  EXPECT_EQ(valueOf<TextValue>(label1, 0x01).bytes, "\xC0\xE1 0\x98");
  EXPECT_EQ(valueOf<GeometryValue>(label1, 0x05), (GeometryValue{360, 3200, 2952, 252, false}));
  EXPECT_EQ(valueOf<std::int16_t>(label1, 0x12), 6);

  const Record& picture2 = d.records[7];
  // 245745 is beyond 16 bits, whose largest unsigned value is 65535, and this is the geometry
  // whose last field is true; the ones checked with smaller numbers have false.
  EXPECT_EQ(valueOf<GeometryValue>(picture2, 0x05), (GeometryValue{14880, 6240, 245745, 37500, true}));

  const Record& shape2 = d.records[10];
  // Opcode 0x04 decodes to the same value type as 0x05, and -7 and -8 show that the sign of a
  // position survives.
  EXPECT_EQ(valueOf<GeometryValue>(shape2, 0x04), (GeometryValue{-7, -8, 4500, 3000, false}));

  // Properties keep their stored order and the offset of their opcode.
  ASSERT_EQ(w.props.size(), 12u);
  // The property's offset is that of the opcode byte, while a picture's own offset, checked above,
  // is where its file data begins.
  EXPECT_EQ(w.props[5].opcode, 0x23);
  EXPECT_EQ(w.props[5].offset, f.at.at("rec0.op23"));
}

TEST(Description, FindLooksUpByOpcode) {
  const Fixture f = makeFixture();
  Description d = readDescription(f.block);
  const Record& shape1 = d.records[9];
  ASSERT_NE(shape1.find(0x0E), nullptr);
  EXPECT_EQ(std::get<std::int16_t>(shape1.find(0x0E)->value), 2);
  EXPECT_EQ(shape1.find(0x01), nullptr);
  // 0x13 is a valid opcode for labels, since record 2 carries it, but record 3 stores none. Null
  // thus means absent from this record, and a caller must test for it before using the value.
  EXPECT_EQ(d.records[3].find(0x13), nullptr);
}

// --- malformed blocks ---------------------------------------------------------

using Bytes = std::vector<std::uint8_t>;

// Writes least significant byte first whatever the host's byte order: 0x01020304 becomes 04 03 02
// 01. The caller makes sure that at + 4 does not pass the end of the buffer.
void putU32(Bytes& b, std::size_t at, std::uint32_t v) {
  for (std::size_t i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}
// Inverse of putU32, so a case can move a stored size or length by a small amount without knowing
// its value.
std::uint32_t getU32(const Bytes& b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | b[at + 3] << 24);
}

// One row of the table: the damage to do, a piece of the message the reader must give, and the
// offset it must report. The offset is a function because most positions are known only from the
// fixture's marks, which do not exist yet when the table is built.
struct Malformed {
  const char* name;
  // Receives a copy of the block to damage, while the fixture stays intact. Its marks describe the
  // undamaged layout, so they hold only up to the first byte that a mutation inserts or removes.
  std::function<void(Bytes&, const Fixture&)> mutate;
  const char* fragment;
  std::function<std::size_t(const Fixture&, const Bytes&)> offset;
};

// Captures by value because the returned function is stored in the table and runs long after the
// arguments are gone.
std::function<std::size_t(const Fixture&, const Bytes&)> at(std::string mark, std::size_t plus = 0) {
  return [mark, plus](const Fixture& f, const Bytes&) { return f.at.at(mark) + plus; };
}
// For header fields, whose place does not depend on the records: 0 for the magic, 4 for the record
// count and 89 for the length.
std::function<std::size_t(const Fixture&, const Bytes&)> fixed(std::size_t offset) {
  return [offset](const Fixture&, const Bytes&) { return offset; };
}
// The argument order differs from at(): the value comes before the extra distance.
// setByte("rec3.op01", 'y', 4) writes four bytes past the mark, which is the place at("rec3.op01",
// 4) names.
std::function<void(Bytes&, const Fixture&)> setByte(std::string mark, std::uint8_t v, std::size_t plus = 0) {
  return [mark, v, plus](Bytes& b, const Fixture& f) { b[f.at.at(mark) + plus] = v; };
}

// Each row introduces one fault and leaves the checks that come before it satisfied; rows that
// change the block's size therefore call fixLengthField, except where the length field is the
// point. In the structure codes, 0x01 opens a first child, 0x02 goes up, 0x03 adds a sibling and
// 0x04 ends the block.
const Malformed kMalformed[] = {
    {"bad magic", [](Bytes& b, const Fixture&) { b[2] = 0x32; }, "bad magic", fixed(0)},
    {"length field one short", [](Bytes& b, const Fixture&) { putU32(b, 89, getU32(b, 89) - 1); }, "length field",
     fixed(89)},
    {"a byte appended, length unchanged", [](Bytes& b, const Fixture&) { b.push_back(0); }, "length field",
     fixed(89)},
    {"a byte after the end code",
     [](Bytes& b, const Fixture&) {
       // The length is made to agree, so only the reader's check that nothing follows the end code
       // can refuse this. The fault lies at the old block size, which is the index of the added
       // byte.
       b.push_back(0x04);
       testing::fixLengthField(b);
     },
     "bytes after the end code", [](const Fixture& f, const Bytes&) { return f.block.size(); }},
    {"end code missing",
     [](Bytes& b, const Fixture&) {
       b.pop_back();
       testing::fixLengthField(b);
     },
     "truncated: structure code", at("endcode")},
    {"record size one too large", [](Bytes& b, const Fixture& f) { putU32(b, f.at.at("rec3"), getU32(b, f.at.at("rec3")) + 1); },
     "record size", at("rec3")},
    {"record size one too small", [](Bytes& b, const Fixture& f) { putU32(b, f.at.at("rec0"), getU32(b, f.at.at("rec0")) - 1); },
     "record size", at("rec0")},
    {"index out of sequence", setByte("rec4.index", 5), "out of sequence", at("rec4.index")},
    {"window index not 0", setByte("rec0.index", 1), "out of sequence", at("rec0.index")},
    {"name not 0-terminated", setByte("rec2.name", 'X'), "name not 0-terminated", at("rec2.name")},
    {"unknown kind", setByte("rec9.kind", 0x05), "unknown kind 0x05", at("rec9.kind")},
    {"first record not the window", setByte("rec0.kind", 0x00), "first record is not the window", at("rec0.kind")},
    {"a second window", setByte("rec8.kind", 0x0D), "window's kind", at("rec8.kind")},
    {"opcode unknown everywhere", setByte("rec2.op13", 0x14), "unknown opcode 0x14 in the label's record", at("rec2.op13")},
    {"opcode of another kind", setByte("rec9.op02", 0x03), "unknown opcode 0x03 in the shape's record", at("rec9.op02")},
    {"opcode unknown to option buttons", setByte("rec5.op13", 0x14), "unknown opcode 0x14 in the option button's record", at("rec5.op13")},
    {"opcode descending", setByte("rec5.op12", 0x04), "opcode 0x04 not above", at("rec5.op12")},
    {"opcode repeated", setByte("rec5.op12", 0x05), "opcode 0x05 not above", at("rec5.op12")},
    {"text not 0-terminated", setByte("rec3.op01", 'y', 4), "text not 0-terminated", at("rec3.op01", 4)},
    {"text runs past the block", [](Bytes& b, const Fixture& f) { b[f.at.at("rec2.op01") + 2] = 0x7F; },
     "truncated: text", at("rec2.op01", 3)},
    {"font face runs past the block", setByte("rec8.op1D", 0xFF, 11), "truncated: font face", at("rec8.op1D", 12)},
    {"bad structure code", setByte("rec1.codes", 0x05), "bad structure code 0x05", at("rec1.codes")},
    {"up past the window", setByte("rec0.codes", 0x02), "past the window", at("rec0.codes")},
    {"sibling of the window", setByte("rec0.codes", 0x03), "after the window", at("rec0.codes")},
    {"first child after going up", setByte("rec3.codes", 0x01, 1), "already closed", at("rec3.codes", 1)},
    {"end inside a container", setByte("rec3.codes", 0x04), "before every container is closed", at("rec3.codes")},
    {"end before the window's children close",
     [](Bytes& b, const Fixture& f) {
       // Cuts just before record 10's codes and ends there, so every record is whole and only the
       // window is still open when the end code comes.
       b.resize(f.at.at("rec10.codes"));
       b.push_back(0x04);
       testing::fixLengthField(b);
     },
     "before every container is closed", at("rec10.codes")},
    {"count one short", [](Bytes& b, const Fixture&) { b[4] = 9; }, "record count 9", fixed(4)},
    {"count one over", [](Bytes& b, const Fixture&) { b[4] = 11; }, "record count 11", fixed(4)},
    {"picture tag", [](Bytes& b, const Fixture& f) { b[f.at.at("icon") - 8] = 0x6D; }, "picture tag",
     [](const Fixture& f, const Bytes&) { return f.at.at("icon") - 8; }},
    {"picture lengths disagree",
     [](Bytes& b, const Fixture& f) { putU32(b, f.at.at("icon") - 12, getU32(b, f.at.at("icon") - 12) + 1); },
     "picture lengths disagree", [](const Fixture& f, const Bytes&) { return f.at.at("icon") - 12; }},
    {"picture longer than the block",
     [](Bytes& b, const Fixture& f) {
       // Both lengths grow by the same 100000, so they still agree with each other and the fault
       // left is that the data runs past the block.
       std::size_t icon = f.at.at("icon");
       putU32(b, icon - 12, getU32(b, icon - 12) + 100000);
       putU32(b, icon - 4, getU32(b, icon - 4) + 100000);
     },
     "truncated: picture data", at("icon")},
    {"picture length wraps around",
     [](Bytes& b, const Fixture& f) {
       // The outer length covers the 4-byte tag, the 4-byte inner length and the data, so it is
       // the inner one plus 8. In 32 bits 0xFFFFFFFF + 8 wraps to 7 and would match; the reader
       // must compare without wrapping.
       std::size_t icon = f.at.at("icon");
       putU32(b, icon - 12, 7);
       putU32(b, icon - 4, 0xFFFFFFFF);
     },
     "picture lengths disagree", [](const Fixture& f, const Bytes&) { return f.at.at("icon") - 12; }},
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// raw bytes of the struct.
void PrintTo(const Malformed& m, std::ostream* os) { *os << m.name; }

class MalformedBlock : public ::testing::TestWithParam<Malformed> {};

// The offset is worked out after the mutation, from the intact fixture and the damaged bytes. An
// exception of another type is not caught here, so GoogleTest reports it as a failure too.
TEST_P(MalformedBlock, RejectedWithFaultAndOffset) {
  const Malformed& m = GetParam();
  Fixture f = makeFixture();
  Bytes b = f.block;
  m.mutate(b, f);
  try {
    readDescription(b);
    FAIL() << m.name << ": accepted";
  } catch (const DescriptionError& e) {
    EXPECT_NE(std::string(e.what()).find(m.fragment), std::string::npos) << m.name << ": " << e.what();
    EXPECT_EQ(e.offset(), m.offset(f, b)) << m.name << ": " << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(Table, MalformedBlock, ::testing::ValuesIn(kMalformed),
                         [](const ::testing::TestParamInfo<Malformed>& i) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, and they must be unique: "bad magic" becomes bad_magic. Two
                           // rows whose names differ only in punctuation would collide.
                           std::string n = i.param.name;
                           // std::isalnum is undefined for negative values other than EOF, hence
                           // the cast to unsigned char.
                           for (char& c : n)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return n;
                         });

// Every prefix of the block is rejected; each is copied to a buffer of exactly its
// length so that a read past it would be caught by the sanitizers.
TEST(Description, EveryTruncationRejected) {
  const Bytes block = makeFixture().block;
  // Starts with the empty block and stops one byte short of the whole one, which is valid.
  for (std::size_t n = 0; n < block.size(); ++n) {
    Bytes prefix(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(n));
    EXPECT_THROW(readDescription(prefix), DescriptionError) << "length " << n;
  }
}

// The same with the length field made to agree, so that the reads inside the
// records meet the end of the block.
TEST(Description, EveryTruncationWithAgreeingLengthRejected) {
  const Bytes block = makeFixture().block;
  // Below the header size there is no complete header whose length field could be made to agree.
  // The first prefix is the bare header without a record.
  for (std::size_t n = format::kHeaderSize; n < block.size(); ++n) {
    Bytes prefix(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(n));
    testing::fixLengthField(prefix);
    try {
      readDescription(prefix);
      ADD_FAILURE() << "length " << n << " accepted";
    } catch (const DescriptionError& e) {
      // Equality is allowed because a read that begins at the very end faults there: with only the
      // end code cut off, the offset is the mark endcode, which equals n.
      EXPECT_LE(e.offset(), n) << "length " << n << ": " << e.what();
    }
  }
}

// --- the opcode table ---------------------------------------------------------
// What each opcode means is held by decoding the fixture and the generated block;
// here, only that the one table can serve both the reader and the encoder.

TEST(DescriptionFormat, EachOpcodeHasOneMeaningInItsKindAndTheyAscend) {
  auto table = format::opcodeTable();
  for (std::size_t i = 1; i < table.size(); ++i) {
    // Opcodes are compared only between neighbours of one kind, since the same opcode may occur
    // under several kinds. The strict comparison also rules out a repeat.
    if (table[i].kind == table[i - 1].kind) {
      EXPECT_LT(table[i - 1].opcode, table[i].opcode) << i;
    }
  }
  // Compares addresses, so the lookup must return this very row. If a pair of kind and opcode
  // stood twice in the table, even far apart, one of the two rows would fail here.
  for (const auto& o : table) EXPECT_EQ(format::findOpcode(o.kind, o.opcode), &o);
}

// The fixture holds one record of each of the seven kinds and is read; any other
// kind byte is refused where it stands.
TEST(Description, EveryOtherKindByteRefused) {
  const Fixture f = makeFixture();
  const std::size_t at = f.at.at("rec9.kind");
  for (int k = 0; k < 256; ++k) {
    bool known = false;
    // The known kinds are taken from what the reader yields for the intact block, so no second
    // list has to be kept in step with the format.
    for (const auto& r : readDescription(f.block).records) known = known || static_cast<int>(r.kind) == k;
    // A known kind would fail differently or not at all: 0x0D, the window's, is refused as a
    // second window and not as unknown.
    if (known) continue;
    Bytes b = f.block;
    b[at] = static_cast<std::uint8_t>(k);
    try {
      readDescription(b);
      ADD_FAILURE() << "kind " << k << " accepted";
    } catch (const DescriptionError& e) {
      EXPECT_NE(std::string(e.what()).find("unknown kind"), std::string::npos) << e.what();
      EXPECT_EQ(e.offset(), at) << k;
    }
  }
}

// --- code page 1251 -----------------------------------------------------------

TEST(Cp1251, DecodesToUtf8) {
  EXPECT_EQ(utf8FromCp1251("   Path  "), "   Path  ");
  // Bytes 0xC0 to 0xFF map in one run, each to its value plus 0x350: 0xC0 gives U+0410 and 0xFF
  // gives U+044F. Both ends of the capital and small halves are checked.
  EXPECT_EQ(utf8FromCp1251("\xC0\xDF\xE0\xFF"), "\u0410\u042F\u0430\u044F");
  // These lie outside that run: 0xA8 plus 0x350 would be U+03F8, not U+0401, so they need entries
  // of their own.
  EXPECT_EQ(utf8FromCp1251("\xA8\xB8\xB9"), "\u0401\u0451\u2116");
  EXPECT_EQ(utf8FromCp1251("\x80\x88\x96\x97\xA0\xBF"), "\u0402\u20AC\u2013\u2014\u00A0\u0457");
  // The one byte that the code page leaves undefined becomes the replacement character instead of
  // being dropped or raising an error.
  EXPECT_EQ(utf8FromCp1251("\x98"), "\uFFFD");
  // The explicit length keeps the zero byte inside the text; built from a plain literal, the view
  // would stop after the a.
  EXPECT_EQ(utf8FromCp1251(std::string_view("a\0b", 3)), std::string("a\0b", 3));
}

}  // namespace
}  // namespace forms
