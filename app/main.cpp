// The program's entry: the stored window description carried in the executable
// goes to the forms runtime with the real window, and the window class runs.
#include <cstdint>
#include <exception>
#include <iostream>
#include <span>
#include <utility>

#include "forms/errors.hpp"
#include "forms/runtime.hpp"
#include "forms/backends/sdl_backend.hpp"
#include "window/zelvar.hpp"

// Placed by embedded_block.S: the block as generated at build time.
extern "C" const std::uint8_t mandelflight_description[];
extern "C" const std::uint8_t mandelflight_description_end[];

int main() {
  const std::span<const std::uint8_t> block(mandelflight_description, mandelflight_description_end);
  forms::RunOptions options;
  // Every line the program writes starts with this name.
  options.programName = "mandelflight";
  const std::string& name = options.programName;
  try {
    forms::SdlBackend backend(name);
    forms::Runtime rt(block, backend, options);
    return rt.run<Zelvar>().status;
  } catch (const std::exception& e) {
    // A malformed block (forms::DescriptionError says what and at which byte),
    // no display to open the window on or the display lost, or no memory.
    // Runtime errors of the handlers never get here: the runtime reports them
    // itself.
    std::cerr << name << ": " << e.what() << '\n';
    return 1;
  }
}
