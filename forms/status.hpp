#pragma once
// The result code every operation on a control or picture returns. Callers test
// it with check() (checked.hpp), which turns a failure into a runtime error.
#include <cstdint>

namespace forms {

enum class Status : std::int32_t {
  Ok = 0,
  InvalidArgument = 5,    // a value outside what the operation accepts
  NoPicture = 481,        // the operation needs a picture and there is none
  InvalidPicture = 482,   // the picture cannot serve this operation
  Injected = 999,         // a failure planted by a test's fault hook
};

inline bool ok(Status s) { return s == Status::Ok; }

constexpr const char* statusName(Status s) {
  switch (s) {
    case Status::Ok: return "ok";
    case Status::InvalidArgument: return "invalid argument";
    case Status::NoPicture: return "no picture";
    case Status::InvalidPicture: return "invalid picture";
    case Status::Injected: return "injected failure";
  }
  return "unknown status";
}

}  // namespace forms
