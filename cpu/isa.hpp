#pragma once
// The instruction sets that vector paths are written for, and whether this
// processor runs them. Each module with vector paths picks its widest one with
// widest(), from the sets it has a path for, and refuses with requireSupported()
// a set asked for by name that the processor lacks: a caller's mistake, which
// would otherwise end in an illegal instruction.
#include <initializer_list>
#include <stdexcept>
#include <string>

namespace cpu {

enum class Isa { Portable, Sse2, Avx2, Avx512 };

// A name fit for messages and test names.
constexpr const char* isaName(Isa isa) {
  switch (isa) {
    case Isa::Portable: return "Portable";
    case Isa::Sse2: return "Sse2";
    case Isa::Avx2: return "Avx2";
    case Isa::Avx512: return "Avx512";
  }
  return "?";
}

// Whether this processor runs code built for `isa`. Portable code runs
// everywhere. The AVX-512 paths use AVX2 as well.
inline bool supported(Isa isa) {
  switch (isa) {
    case Isa::Portable: return true;
#if defined(__x86_64__) || defined(__i386__)
    case Isa::Sse2: return __builtin_cpu_supports("sse2") != 0;
    case Isa::Avx2: return __builtin_cpu_supports("avx2") != 0;
    case Isa::Avx512: return __builtin_cpu_supports("avx512f") != 0 && __builtin_cpu_supports("avx2") != 0;
#else
    case Isa::Sse2:
    case Isa::Avx2:
    case Isa::Avx512: return false;
#endif
  }
  return false;
}

// The first of `paths` (widest first) that this processor runs; `fallback`
// when it runs none of them.
inline Isa widest(std::initializer_list<Isa> paths, Isa fallback) {
  for (Isa isa : paths) {
    if (supported(isa)) return isa;
  }
  return fallback;
}

inline void requireSupported(Isa isa) {
  if (!supported(isa)) throw std::invalid_argument(std::string("this processor lacks ") + isaName(isa));
}

}  // namespace cpu
