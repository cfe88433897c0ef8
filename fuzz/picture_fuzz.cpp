// libFuzzer target: bitmap and icon files as pictures, with every pixel read.
#include <cstddef>
#include <cstdint>

#include "fuzz/exercise.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  volatile std::uint32_t sink = forms::fuzzing::exercisePicture({data, size});
  (void)sink;
  return 0;
}
