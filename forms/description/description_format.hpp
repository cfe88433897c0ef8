#pragma once
// The encoding of the stored window description: header layout, kinds, value
// forms, the opcode table by kind and the structure codes. Shared by the reader
// here and by the build-time encoder, so that both read one table.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace forms::format {

inline constexpr std::array<std::uint8_t, 4> kMagic{0xFF, 0xCC, 0x31, 0x00};
inline constexpr std::size_t kHeaderSize = 93;
inline constexpr std::size_t kLengthFieldOffset = 89;
inline constexpr std::size_t kReservedOffset = 53;  // 36 zero bytes
inline constexpr std::size_t kReservedSize = 36;

using Guid = std::array<std::uint8_t, 16>;
// The standard 16-byte layout: first three groups little-endian, the rest as written.
constexpr Guid makeGuid(std::uint32_t d1, std::uint16_t d2, std::uint16_t d3, std::uint64_t d4) {
  Guid g{};
  for (int i = 0; i < 4; ++i) g[i] = static_cast<std::uint8_t>(d1 >> (8 * i));
  for (int i = 0; i < 2; ++i) g[4 + i] = static_cast<std::uint8_t>(d2 >> (8 * i));
  for (int i = 0; i < 2; ++i) g[6 + i] = static_cast<std::uint8_t>(d3 >> (8 * i));
  for (int i = 0; i < 8; ++i) g[8 + i] = static_cast<std::uint8_t>(d4 >> (8 * (7 - i)));
  return g;
}
// {8C2B4797-A807-44D2-9314-1DE8374E8E02}, {405B331D-BD50-446F-B145-D7E8BAADF849},
// {33AD4F3A-6699-11CF-B70C-00AA0060D393}
inline constexpr Guid kClassId = makeGuid(0x8C2B4797, 0xA807, 0x44D2, 0x93141DE8374E8E02ull);
inline constexpr Guid kInterfaceId = makeGuid(0x405B331D, 0xBD50, 0x446F, 0xB145D7E8BAADF849ull);
inline constexpr Guid kWindowKindId = makeGuid(0x33AD4F3A, 0x6699, 0x11CF, 0xB70C00AA0060D393ull);

enum class Kind : std::uint8_t {
  PictureBox = 0x00,
  Label = 0x01,
  Frame = 0x03,
  CommandButton = 0x04,
  OptionButton = 0x06,
  Window = 0x0D,
  Shape = 0x16,
};

enum class ValueForm : std::uint8_t { Text, Colour, Byte, Int16, Scale, Geometry, ClientArea, Font, Picture };

// What a property means to the runtime; one meaning may have different opcodes
// in different kinds.
enum class Prop : std::uint8_t {
  Caption,
  BackColour,
  ForeColour,
  LineColour,
  Geometry,
  ClientArea,
  TabIndex,
  Font,
  Picture,  // the window's icon, or a picture box's picture
  Shown,
  ScaleMode,
  Selected,
  LineWidth,
  // Values whose meaning the encoding leaves open. This runtime gives three of
  // them one: the window's border and start position (Window::sizable,
  // Window::centred) and a label's ground (Label::paintsGround).
  WindowBorder,    // window 0x0A: 2 is a sizable border
  StartPosition,   // window 0x46: 2 centres the window on the screen
  PaintsGround,    // label 0x13: 1 fills the label's rectangle with its back colour
  // The runtime stores the rest and ignores them: nothing it builds or draws
  // depends on them.
  FormName,        // window 0x24: a name, "Form1"
  WindowByte26,    // window 0x26: a byte
  WindowByte27,    // window 0x27: a byte
  WindowByte4A,    // window 0x4A: a byte
  KeepsDrawing,    // picture box 0x0B: 1 on the view; every box keeps its drawing
  BoxColour1F,     // picture box 0x1F: a colour
};

struct OpcodeInfo {
  Kind kind;
  std::uint8_t opcode;
  ValueForm form;
  Prop prop;
};

// Every opcode of every kind, grouped by kind, ascending within a kind.
std::span<const OpcodeInfo> opcodeTable();
// nullptr when the kind has no such opcode.
const OpcodeInfo* findOpcode(Kind kind, std::uint8_t opcode);
// The opcode that carries `prop` in `kind`, or -1.
int opcodeFor(Kind kind, Prop prop);

inline constexpr std::uint8_t kRecordEnd = 0xFF;

enum class Structure : std::uint8_t {
  FirstChild = 0x01,
  Up = 0x02,
  NextSibling = 0x03,
  End = 0x04,
};

// Picture value: u32 n + 8, the bytes 6C 74 00 00, u32 n, n bytes of file.
inline constexpr std::array<std::uint8_t, 4> kPictureTag{0x6C, 0x74, 0x00, 0x00};
// Geometry: 0x8000 in place of the left marks the long form (four 32-bit values).
inline constexpr std::uint16_t kLongGeometry = 0x8000;

inline constexpr int kTwipsPerPixel = 15;

}  // namespace forms::format
