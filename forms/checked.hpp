#pragma once
// Checked arithmetic and status tests, as the handlers need them: every 16-bit
// step on a frame number is tested for overflow, every operation's status is
// tested, and the floating-point exception flags are tested at fixed places.
#include <cstdint>

#include "forms/status.hpp"

namespace forms {

// 16-bit signed arithmetic; a result outside -32768..32767 raises an Overflow error.
std::int16_t add16(std::int16_t a, std::int16_t b);
std::int16_t sub16(std::int16_t a, std::int16_t b);
std::int16_t mul16(std::int16_t a, std::int16_t b);

// Conversion of a 16-bit integer to an unsigned byte; outside 0..255 raises Overflow.
std::uint8_t toByte(std::int16_t v);

// A failed status raises a FailedCall error naming `what`.
void check(Status s, const char* what);

// Raises a FloatingPoint error if invalid operation, division by zero or overflow
// is flagged (inexact, underflow and denormals are ignored). `where` names the place.
void checkFloat(const char* where);

// Clears every floating-point exception flag. The runtime calls it after every
// operation on a control.
void clearFloat();

}  // namespace forms
