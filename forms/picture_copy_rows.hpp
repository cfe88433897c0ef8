#pragma once
// The inner loop of a bitmap copy: packed 4-bit bytes expanded to pixels
// through the palette. The widest routine the processor runs is taken for each
// copy; every routine makes the same pixels as the portable one.
#include <cstddef>
#include <cstdint>

#include "cpu/isa.hpp"
#include "forms/canvas.hpp"
#include "forms/description/picture.hpp"
#include "forms/picture_copy.hpp"

namespace forms {

using ExpandIsa = cpu::Isa;

// Expands whole bytes from the start of `packed` (each into its high-nibble
// pixel, then its low-nibble one) and returns how many it did: a multiple of 8,
// at most `bytes`. Reads no byte past `bytes`; the caller finishes the rest.
using ExpandFn = std::size_t (*)(const std::uint8_t* packed, std::size_t bytes, const std::uint32_t* palette16,
                                 std::uint32_t* out);

// The vector routines, each compiled for its set (picture_copy_<set>.cpp).
std::size_t expandAvx2(const std::uint8_t* packed, std::size_t bytes, const std::uint32_t* palette16,
                       std::uint32_t* out);
std::size_t expandAvx512(const std::uint8_t* packed, std::size_t bytes, const std::uint32_t* palette16,
                         std::uint32_t* out);

// The widest set this processor runs that has a routine.
ExpandIsa widestExpandIsa();
// The routine for `isa`; null where there is none (Portable, Sse2): the caller's
// own byte loop does all of it. Throws std::invalid_argument for a set this
// processor does not run.
ExpandFn expandFunction(ExpandIsa isa);

// copyPicture with the routine for `isa`; throws as expandFunction does.
void copyPictureWith(ExpandIsa isa, const Picture& pic, const CopyPlan& plan, Canvas& dst);

}  // namespace forms
