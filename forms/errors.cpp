/*
 * Builds the runtime's exceptions and the wording they carry, so that whoever catches one can
 * report it from what() and the kind's name.
 */
#include "forms/errors.hpp"

namespace forms {

const char* errorKindName(ErrorKind kind) {
  switch (kind) {
    case ErrorKind::FailedCall: return "Operation failed";
    case ErrorKind::Overflow: return "Overflow";
    case ErrorKind::FloatingPoint: return "Floating-point error";
    case ErrorKind::OutOfStack: return "Out of stack space";
  }
  // Reached only by a value outside the enumerators, so callers never get a null name.
  return "Runtime error";
}

RuntimeError::RuntimeError(ErrorKind kind, const std::string& message)
    : std::runtime_error(message), kind_(kind) {}

void raise(ErrorKind kind, const std::string& message) { throw RuntimeError(kind, message); }

DescriptionError::DescriptionError(const std::string& what, std::size_t offset)
    : std::runtime_error("stored window description: " + what + " at offset " + std::to_string(offset)),
      offset_(offset) {}

}  // namespace forms
