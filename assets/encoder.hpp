#pragma once
// Writes the stored window description: header, one record per entry of the
// layout with the structure codes that place it in the tree of containers, and
// the picture files inside the records that hold them.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "assets/layout.hpp"

namespace assets {

// The four picture files, each whole, as it would stand on its own.
struct PictureFiles {
  std::span<const std::uint8_t> icon, shortSheet, map, longSheet;
  std::span<const std::uint8_t> get(PictureSlot slot) const;
};

// A layout the block cannot express: names the record and what is wrong.
class EncodeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Properties are written in ascending opcode order, whatever their order in the
// layout. Throws EncodeError for a property its kind has no opcode for, a value
// in the wrong form, two values for one opcode, a layout not in depth-first
// order, or a size that does not fit its field.
std::vector<std::uint8_t> encodeDescription(std::span<const LayoutRecord> layout, const PictureFiles& pictures);

}  // namespace assets
