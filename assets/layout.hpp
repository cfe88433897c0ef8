#pragma once
// The window and its 22 controls as the stored description defines them: one
// record each, in stored order, every value that differs from its kind's
// default. Properties are named by their meaning; the encoder finds each one's
// opcode and value form in the shared opcode table of the description format.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "forms/description/description.hpp"
#include "forms/description/description_format.hpp"

namespace assets {

// Which of the four picture files a picture property stores.
enum class PictureSlot : std::uint8_t { Icon, ShortSheet, Map, LongSheet };

// One alternative per value form, in the order of forms::format::ValueForm, so
// that a value's index names its form.
using LayoutValue = std::variant<forms::TextValue, forms::ColourValue, std::uint8_t, std::int16_t, forms::ScaleValue,
                                 forms::GeometryValue, forms::ClientAreaValue, forms::FontValue, PictureSlot>;

struct LayoutProperty {
  forms::format::Prop prop;
  LayoutValue value;
};

struct LayoutRecord {
  std::string name;
  forms::format::Kind kind;
  int parent;  // position of the container in the layout; -1 for the window
  std::vector<LayoutProperty> props;
};

// The window first, then the controls in stored order; a container's children
// follow it directly (depth first).
std::vector<LayoutRecord> windowLayout();

}  // namespace assets
