// libFuzzer target: the stored window description reader and the controls built
// from what it read.
#include <cstddef>
#include <cstdint>

#include "forms/errors.hpp"
#include "fuzz/exercise.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    volatile std::uint32_t sink = forms::fuzzing::exerciseDescription({data, size});
    (void)sink;
  } catch (const forms::DescriptionError&) {
    // A refused block is the expected outcome for nearly every input.
  }
  return 0;
}
