/*
 * Maps each control kind's opcodes to the form of the stored value and the property it sets. An
 * opcode means something only together with its kind: 0x04 is the text colour of a window but the
 * geometry of a command button. The two searches run over the same rows in opposite directions,
 * one from opcode to row, the other from property to opcode. Within a kind no opcode and no
 * property appears twice, and a new row must keep that, since both searches stop at the first
 * match.
 */
#include "forms/description/description_format.hpp"

#include <algorithm>

namespace forms::format {

namespace {

using K = Kind;
using F = ValueForm;
using P = Prop;

// Kind by kind in the order of the encoding's table, ascending within a kind.
constexpr OpcodeInfo kTable[] = {
    {K::Window, 0x01, F::Text, P::Caption},
    {K::Window, 0x03, F::Colour, P::BackColour},
    {K::Window, 0x04, F::Colour, P::ForeColour},
    {K::Window, 0x0A, F::Byte, P::WindowBorder},
    {K::Window, 0x19, F::Scale, P::ScaleMode},
    {K::Window, 0x23, F::Picture, P::Picture},
    {K::Window, 0x24, F::Text, P::FormName},
    {K::Window, 0x26, F::Byte, P::WindowByte26},
    {K::Window, 0x27, F::Byte, P::WindowByte27},
    {K::Window, 0x35, F::ClientArea, P::ClientArea},
    {K::Window, 0x40, F::Font, P::Font},
    {K::Window, 0x46, F::Byte, P::StartPosition},
    {K::Window, 0x4A, F::Byte, P::WindowByte4A},

    {K::CommandButton, 0x01, F::Text, P::Caption},
    {K::CommandButton, 0x04, F::Geometry, P::Geometry},
    {K::CommandButton, 0x11, F::Int16, P::TabIndex},
    {K::CommandButton, 0x1D, F::Font, P::Font},

    {K::PictureBox, 0x01, F::Colour, P::BackColour},
    {K::PictureBox, 0x03, F::Picture, P::Picture},
    {K::PictureBox, 0x05, F::Geometry, P::Geometry},
    {K::PictureBox, 0x0A, F::Byte, P::Shown},
    {K::PictureBox, 0x0B, F::Byte, P::KeepsDrawing},
    {K::PictureBox, 0x12, F::Int16, P::TabIndex},
    {K::PictureBox, 0x1A, F::Scale, P::ScaleMode},
    {K::PictureBox, 0x1F, F::Colour, P::BoxColour1F},
    {K::PictureBox, 0x39, F::Font, P::Font},

    {K::Frame, 0x01, F::Text, P::Caption},
    {K::Frame, 0x03, F::Colour, P::BackColour},
    {K::Frame, 0x04, F::Colour, P::ForeColour},
    {K::Frame, 0x05, F::Geometry, P::Geometry},
    {K::Frame, 0x12, F::Int16, P::TabIndex},
    {K::Frame, 0x1B, F::Font, P::Font},

    {K::OptionButton, 0x01, F::Text, P::Caption},
    {K::OptionButton, 0x03, F::Colour, P::BackColour},
    {K::OptionButton, 0x04, F::Colour, P::ForeColour},
    {K::OptionButton, 0x05, F::Geometry, P::Geometry},
    {K::OptionButton, 0x12, F::Int16, P::TabIndex},
    {K::OptionButton, 0x13, F::Byte, P::Selected},
    {K::OptionButton, 0x1D, F::Font, P::Font},

    {K::Label, 0x01, F::Text, P::Caption},
    {K::Label, 0x03, F::Colour, P::BackColour},
    {K::Label, 0x04, F::Colour, P::ForeColour},
    {K::Label, 0x05, F::Geometry, P::Geometry},
    {K::Label, 0x12, F::Int16, P::TabIndex},
    {K::Label, 0x13, F::Byte, P::PaintsGround},
    {K::Label, 0x25, F::Font, P::Font},

    {K::Shape, 0x02, F::Colour, P::LineColour},
    {K::Shape, 0x04, F::Geometry, P::Geometry},
    {K::Shape, 0x0E, F::Int16, P::LineWidth},
};

}  // namespace

// The span views a constant array with static lifetime, so callers may keep it or pointers to its
// rows.
std::span<const OpcodeInfo> opcodeTable() { return kTable; }

// Both kind and opcode must match. For example, 0x12 in a label finds the TabIndex row with an
// Int16 value, while 0x12 in a window finds nothing and gives nullptr.
const OpcodeInfo* findOpcode(Kind kind, std::uint8_t opcode) {
  const auto* it = std::find_if(std::begin(kTable), std::end(kTable),
                                [&](const OpcodeInfo& o) { return o.kind == kind && o.opcode == opcode; });
  return it == std::end(kTable) ? nullptr : it;
}

// Returns int rather than a byte so that -1 stays distinct from every opcode from 0 to 255. Font
// gives 0x40 for a window and 0x25 for a label, but -1 for a shape.
int opcodeFor(Kind kind, Prop prop) {
  const auto* it = std::find_if(std::begin(kTable), std::end(kTable),
                                [&](const OpcodeInfo& o) { return o.kind == kind && o.prop == prop; });
  return it == std::end(kTable) ? -1 : it->opcode;
}

}  // namespace forms::format
