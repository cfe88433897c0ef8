#pragma once
// Runtime errors and the end of the program, as the handlers see them.
//
// A handler never catches anything: a RuntimeError unwinds through it (RAII
// releases what it holds) to the outermost loop, which gives the standard error
// report. Ending the program unwinds the same way with a ProgramEnd, which is not
// a std::exception so that nothing that catches std::exception swallows it.
#include <cstddef>
#include <stdexcept>
#include <string>

namespace forms {

enum class ErrorKind {
  FailedCall,     // an operation on a control or picture returned a failed status
  Overflow,       // 16-bit (or 8-bit conversion) arithmetic left its range
  FloatingPoint,  // invalid operation, division by zero or overflow was flagged
  OutOfStack,     // handlers nested deeper than the runtime allows
};

const char* errorKindName(ErrorKind kind);

class RuntimeError : public std::runtime_error {
 public:
  RuntimeError(ErrorKind kind, const std::string& message);
  ErrorKind kind() const { return kind_; }

 private:
  ErrorKind kind_;
};

[[noreturn]] void raise(ErrorKind kind, const std::string& message);

// Thrown by end(): unwinds past every handler; the loop returns `status`.
struct ProgramEnd {
  int status = 0;
};

// A malformed stored window description: what is wrong and at which byte.
class DescriptionError : public std::runtime_error {
 public:
  DescriptionError(const std::string& what, std::size_t offset);
  std::size_t offset() const { return offset_; }

 private:
  std::size_t offset_;
};

}  // namespace forms
