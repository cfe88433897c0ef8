#pragma once
// SDL's failures as the one line the program ends with: what could not be
// done, then SDL's own reason.
#include <SDL_error.h>

#include <stdexcept>
#include <string>

namespace forms {

[[noreturn]] inline void failWithSdlError(const std::string& what) {
  throw std::runtime_error(what + ": " + SDL_GetError());
}

inline void checkSdl(int sdlResult, const char* what) {
  if (sdlResult != 0) failWithSdlError(what);
}

}  // namespace forms
