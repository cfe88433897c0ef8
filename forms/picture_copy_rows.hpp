#pragma once
// The inner loop of a bitmap copy: packed 4-bit bytes expanded to pixels
// through the palette. The widest routine the processor runs is taken for each
// copy; every routine makes the same pixels as the portable one.
#include <cstddef>
#include <cstdint>

#include "forms/canvas.hpp"
#include "forms/picture.hpp"
#include "forms/picture_copy.hpp"

namespace forms {

enum class ExpandIsa { Portable, Avx2, Avx512 };

// Expands whole bytes from the start of `packed` (each into its high-nibble
// pixel, then its low-nibble one) and returns how many it did: a multiple of 8,
// at most `bytes`. Reads no byte past `bytes`; the caller finishes the rest.
using ExpandFn = std::size_t (*)(const std::uint8_t* packed, std::size_t bytes, const std::uint32_t* palette16,
                                 std::uint32_t* out);

bool expandIsaSupported(ExpandIsa isa);
ExpandIsa widestExpandIsa();
// Null for Portable: the caller's own byte loop does all of it.
ExpandFn expandFunction(ExpandIsa isa);

// copyPicture with the routine for `isa`, which must be supported.
void copyPictureWith(ExpandIsa isa, const Picture& pic, const CopyPlan& plan, Canvas& dst);

}  // namespace forms
