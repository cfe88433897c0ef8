// libFuzzer target: a picture box's copy from a parsed picture, a dot and a
// clear, at places and sizes taken from the input (see exerciseCopy).
#include <cstddef>
#include <cstdint>

#include "fuzz/exercise.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  volatile std::uint32_t sink = forms::fuzzing::exerciseCopy({data, size});
  (void)sink;
  return 0;
}
