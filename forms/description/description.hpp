#pragma once
// The stored window description as read: its header identifiers and its records
// in stored order, each with the properties it holds, in the order stored, and its
// place in the tree of containers. Values are as stored (texts still in code page
// 1251); controls.hpp turns them into controls with their kinds' defaults.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "forms/description/description_format.hpp"

namespace forms {

struct TextValue {
  std::string bytes;  // code page 1251, as stored
  bool operator==(const TextValue&) const = default;
};
struct ColourValue {
  std::uint32_t bgr = 0;  // 0x00BBGGRR
  bool operator==(const ColourValue&) const = default;
};
struct ScaleValue {
  std::int16_t mode = 1;      // 1 twips, 3 pixels
  std::uint16_t extra = 0;    // the upper 16 bits as stored (0x0042 / 0x0043)
  bool operator==(const ScaleValue&) const = default;
};
struct GeometryValue {
  std::int32_t left = 0, top = 0, width = 0, height = 0;  // twips
  bool longForm = false;
  bool operator==(const GeometryValue&) const = default;
};
struct ClientAreaValue {
  std::int32_t left = 0, top = 0, width = 0, height = 0;  // twips
  bool operator==(const ClientAreaValue&) const = default;
};
struct FontValue {
  std::uint8_t lead = 1;
  std::uint16_t charset = 204;
  std::uint8_t style = 0;
  std::uint16_t weight = 400;
  std::uint32_t size = 82500;  // ten-thousandths of a point
  std::string face;
  bool operator==(const FontValue&) const = default;
};
struct PictureValue {
  std::span<const std::uint8_t> file;  // the whole bitmap or icon file
  std::size_t offset = 0;              // of the file's first byte in the block
  bool operator==(const PictureValue& o) const {
    return file.data() == o.file.data() && file.size() == o.file.size();
  }
};

using Value = std::variant<TextValue, ColourValue, std::uint8_t, std::int16_t, ScaleValue, GeometryValue,
                           ClientAreaValue, FontValue, PictureValue>;

struct Property {
  std::uint8_t opcode = 0;
  Value value;
  std::size_t offset = 0;  // of the opcode byte
};

struct Record {
  std::size_t offset = 0;  // of the record size field
  std::uint8_t index = 0;  // 0 for the window
  std::string name;
  format::Kind kind = format::Kind::Window;
  std::vector<Property> props;
  int parent = -1;  // position in Description::records of the container; -1 for the window
  std::vector<int> children;

  const Property* find(std::uint8_t opcode) const;
};

struct Description {
  format::Guid classId{}, interfaceId{}, kindId{};
  std::vector<Record> records;  // stored order; records[0] is the window
};

// Reads a whole block; the pictures stay views into `block`, which must outlive
// the result. Throws DescriptionError with the fault and its byte offset; never
// reads outside the block.
Description readDescription(std::span<const std::uint8_t> block);

// Decodes code page 1251 to UTF-8.
std::string utf8FromCp1251(std::string_view bytes);

}  // namespace forms
