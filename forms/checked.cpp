/*
 * Computes 16-bit arithmetic in 32 bits and tests the result before narrowing it; failed statuses
 * and floating-point flags likewise end in raise(), with a message naming the operation or the
 * place.
 */
#include "forms/checked.hpp"

#include <cfenv>
#include <string>

#include "forms/errors.hpp"

namespace forms {

namespace {
std::int16_t narrow(std::int32_t v, const char* op) {
  if (v < -32768 || v > 32767) {
    raise(ErrorKind::Overflow, std::string("16-bit ") + op + " gives " + std::to_string(v));
  }
  return static_cast<std::int16_t>(v);
}
}  // namespace

// Widening comes first, so the operation itself cannot overflow: even -32768 * -32768 = 1073741824
// fits in 32 bits. 32767 + 1 reaches narrow() as 32768 and raises there.
std::int16_t add16(std::int16_t a, std::int16_t b) { return narrow(std::int32_t{a} + b, "sum"); }
std::int16_t sub16(std::int16_t a, std::int16_t b) { return narrow(std::int32_t{a} - b, "difference"); }
std::int16_t mul16(std::int16_t a, std::int16_t b) { return narrow(std::int32_t{a} * b, "product"); }

std::uint8_t toByte(std::int16_t v) {
  if (v < 0 || v > 255) raise(ErrorKind::Overflow, "byte conversion of " + std::to_string(v));
  return static_cast<std::uint8_t>(v);
}

void check(Status s, const char* what) {
  if (!ok(s)) {
    raise(ErrorKind::FailedCall, std::string(what) + " failed: " + statusName(s) + " (" +
                                     std::to_string(static_cast<std::int32_t>(s)) + ")");
  }
}

void checkFloat(const char* where) {
  const int flags = std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
  if (flags != 0) {
    // With several flags set, the message names the first in this order.
    std::string which = (flags & FE_INVALID) ? "invalid operation"
                        : (flags & FE_DIVBYZERO) ? "division by zero"
                                                 : "overflow";
    // The flags are sticky: left set, they would make the next checkFloat report this fault again.
    std::feclearexcept(FE_ALL_EXCEPT);
    raise(ErrorKind::FloatingPoint, which + " in " + where);
  }
}

void clearFloat() { std::feclearexcept(FE_ALL_EXCEPT); }

}  // namespace forms
