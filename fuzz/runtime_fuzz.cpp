// libFuzzer target: a whole run of the forms runtime on a fuzzed description,
// on the headless backend (see exerciseRuntime).
#include <cstddef>
#include <cstdint>

#include "forms/errors.hpp"
#include "fuzz/exercise.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    volatile std::uint32_t sink = forms::fuzzing::exerciseRuntime({data, size});
    (void)sink;
  } catch (const forms::DescriptionError&) {
    // Refused before the window was built.
  }
  return 0;
}
