/*
 * Turns a runtime error into a single result whose report text also goes to stderr.
 */
#include "forms/error_report.hpp"

#include <cstdio>

namespace forms {

std::string reportLine(std::string_view program, const RuntimeError& e) {
  return std::string(program) + ": " + errorKindName(e.kind()) + ": " + e.what();
}

RunResult reportError(Backend& backend, std::string_view program, const RuntimeError& e) {
  RunResult result{1, e.kind(), reportLine(program, e)};
  std::fprintf(stderr, "%s\n", result.report.c_str());
  // Flushed before the dialog, so the line is out however long showError takes.
  std::fflush(stderr);
  backend.showError(std::string(program), std::string(errorKindName(e.kind())) + ": " + e.what());
  return result;
}

}  // namespace forms
