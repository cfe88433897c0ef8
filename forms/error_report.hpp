#pragma once
// The standard error report: one line on stderr, the backend's dialog, and the
// result of a run that a runtime error ended.
#include <string>
#include <string_view>

#include "forms/backend.hpp"
#include "forms/errors.hpp"
#include "forms/runtime.hpp"

namespace forms {

// "<program>: <kind>: <message>"
std::string reportLine(std::string_view program, const RuntimeError& e);

// Writes the line to stderr, shows the dialog and returns status 1 with the error.
RunResult reportError(Backend& backend, std::string_view program, const RuntimeError& e);

}  // namespace forms
