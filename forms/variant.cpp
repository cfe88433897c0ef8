/*
 * Converts whichever alternative a Variant holds to double; the empty one needs its own branch, as
 * monostate has no conversion.
 */
#include "forms/variant.hpp"

namespace forms {

double toDouble(const Variant& v) {
  return std::visit(
      [](const auto& x) -> double {
        if constexpr (std::is_same_v<std::decay_t<decltype(x)>, std::monostate>) {
          return 0.0;
        } else {
          return static_cast<double>(x);
        }
      },
      v);
}

}  // namespace forms
