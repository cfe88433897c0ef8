#include "forms/picture_copy.hpp"

#include <algorithm>
#include <array>
#include <cstring>

#include "forms/picture_copy_rows.hpp"

namespace forms {

namespace {

constexpr int kRowsAhead = 8;
constexpr int kCacheLine = 64;

struct Span {
  std::int64_t src, dst, len;
};

// One axis of the clip: first against the source, then against the destination.
Span clipAxis(std::int64_t s, std::int64_t d, std::int64_t len, std::int64_t srcSize, std::int64_t dstSize) {
  if (s < 0) {
    d -= s;
    len += s;
    s = 0;
  }
  len = std::min(len, srcSize - s);
  if (d < 0) {
    s -= d;
    len += d;
    d = 0;
  }
  len = std::min(len, dstSize - d);
  return {s, d, std::max<std::int64_t>(len, 0)};
}

// Two neighbouring pixels of a packed byte: the high nibble is the left one.
// Eight bytes, written with one store.
struct PixelPair {
  std::uint32_t left, right;
};
using PairTable = std::array<PixelPair, 256>;

PairTable makePairTable(const std::array<std::uint32_t, 16>& palette) {
  PairTable t{};
  for (std::size_t b = 0; b < 256; ++b) t[b] = {palette[b >> 4], palette[b & 0x0F]};
  return t;
}

void copyPackedRow(const std::uint8_t* packed, int sx, int w, const PairTable& pairs,
                   const std::array<std::uint32_t, 16>& palette, ExpandFn expand, std::uint32_t* out) {
  const std::uint8_t* p = packed + sx / 2;
  int n = w;
  if (sx % 2 != 0 && n > 0) {  // odd start: the right half of the first byte
    *out++ = pairs[*p++].right;
    --n;
  }
  const std::size_t whole = static_cast<std::size_t>(n / 2);  // bytes that give both their pixels
  std::size_t done = expand != nullptr ? expand(p, whole, palette.data(), out) : 0;
  p += done;
  out += 2 * done;
  for (; done < whole; ++done) {
    std::memcpy(out, &pairs[*p++], sizeof(PixelPair));
    out += 2;
  }
  if (n % 2 != 0) *out = pairs[*p].left;  // reads only the byte that holds the last pixel
}

}  // namespace

CopyPlan planCopy(std::int64_t sx, std::int64_t sy, std::int64_t w, std::int64_t h, int picW, int picH,
                  std::int64_t dx, std::int64_t dy, int dstW, int dstH) {
  const Span x = clipAxis(sx, dx, w, picW, dstW);
  const Span y = clipAxis(sy, dy, h, picH, dstH);
  if (x.len == 0 || y.len == 0) return {};
  // Every value now lies within the picture or the canvas, so it fits an int.
  return {Rect{static_cast<int>(x.src), static_cast<int>(y.src), static_cast<int>(x.len), static_cast<int>(y.len)},
          static_cast<int>(x.dst), static_cast<int>(y.dst)};
}

ExpandIsa widestExpandIsa() { return cpu::widest({ExpandIsa::Avx512, ExpandIsa::Avx2}, ExpandIsa::Portable); }

ExpandFn expandFunction(ExpandIsa isa) {
  cpu::requireSupported(isa);
#if defined(__x86_64__) || defined(__i386__)
  switch (isa) {
    case ExpandIsa::Portable:
    case ExpandIsa::Sse2:
      return nullptr;
    case ExpandIsa::Avx2:
      return expandAvx2;
    case ExpandIsa::Avx512:
      return expandAvx512;
  }
#endif
  return nullptr;
}

void copyPicture(const Picture& pic, const CopyPlan& plan, Canvas& dst) {
  copyPictureWith(widestExpandIsa(), pic, plan, dst);
}

void copyPictureWith(ExpandIsa isa, const Picture& pic, const CopyPlan& plan, Canvas& dst) {
  if (plan.empty()) return;
  const Rect& s = plan.src;
  if (pic.type() == PictureType::Bitmap) {
    const PairTable pairs = makePairTable(pic.palette());
    const ExpandFn expand = expandFunction(isa);
    const int bytes = (s.x + s.w + 1) / 2 - s.x / 2;  // the bytes a row of the copy spans
    for (int y = 0; y < s.h; ++y) {
      // A frame's rows lie a whole sheet row apart, each on a page of its own,
      // which the hardware does not fetch ahead: ask for a few rows in advance.
      if (y + kRowsAhead < s.h) {
        const std::uint8_t* ahead = pic.packedRow(s.y + y + kRowsAhead) + s.x / 2;
        for (int b = 0; b < bytes; b += kCacheLine) __builtin_prefetch(ahead + b);
      }
      copyPackedRow(pic.packedRow(s.y + y), s.x, s.w, pairs, pic.palette(), expand, dst.row(plan.dy + y) + plan.dx);
    }
    return;
  }
  for (int y = 0; y < s.h; ++y) {
    std::uint32_t* out = dst.row(plan.dy + y) + plan.dx;
    for (int x = 0; x < s.w; ++x) {
      if (!pic.transparent(s.x + x, s.y + y)) out[x] = pic.pixel(s.x + x, s.y + y);
    }
  }
}

}  // namespace forms
