// The program's entry: the stored window description carried in the executable
// goes to the forms runtime with the real window, and the window class runs.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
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

namespace {

// Started with a standard stream closed, the program would have its
// descriptor taken by the next one it opens, the display's connection among
// them: a line for stderr would then go into the X protocol. Each closed one
// is kept by /dev/null instead.
void keepStandardStreams() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int null = open("/dev/null", O_RDWR);
    if (null >= 0 && null != fd) {
      dup2(null, fd);
      close(null);
    }
  }
}

}  // namespace

int main() {
  keepStandardStreams();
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
