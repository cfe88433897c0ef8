#pragma once
// The tagged value the handlers keep some of their fields and arguments in:
// empty, a 16-bit or 32-bit integer, a single or a double.
#include <cstdint>
#include <variant>

namespace forms {

using Variant = std::variant<std::monostate, std::int16_t, std::int32_t, float, double>;

inline bool isEmpty(const Variant& v) { return std::holds_alternative<std::monostate>(v); }

// Numeric value of a variant, as a double; empty reads as 0.
double toDouble(const Variant& v);

}  // namespace forms
