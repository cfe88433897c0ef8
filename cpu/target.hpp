#pragma once
// Compiles the code between MF_TARGET_PUSH("<sets>") and MF_TARGET_POP() for
// the instruction sets named, as a file of vector paths needs: the rest of the
// program stays portable, and only what the processor check lets through runs
// the wide code.
#define MF_PRAGMA(text) _Pragma(#text)
#if defined(__clang__)
#define MF_TARGET_PUSH(sets) MF_PRAGMA(clang attribute push(__attribute__((target(sets))), apply_to = function))
#define MF_TARGET_POP() MF_PRAGMA(clang attribute pop)
#else
#define MF_TARGET_PUSH(sets) MF_PRAGMA(GCC push_options) MF_PRAGMA(GCC target(sets))
#define MF_TARGET_POP() MF_PRAGMA(GCC pop_options)
#endif
