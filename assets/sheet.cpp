#include "assets/sheet.hpp"

#include <algorithm>

#include "assets/bitmap_file.hpp"
#include "assets/frame_sheet.hpp"
#include "assets/palette.hpp"
#include "assets/parallel.hpp"

namespace assets {

namespace {

constexpr std::uint8_t kGreyPair = kLightGrey << 4 | kLightGrey;

}  // namespace

std::vector<std::uint8_t> blankSheetFile() {
  constexpr int kWidth = FrameSheet::kWidth;
  constexpr int kHeight = FrameSheet::kHeight;
  std::vector<std::uint8_t> file = newBitmapFile(kWidth, kHeight);
  constexpr std::size_t kStride = bitmapRowBytes(kWidth);
  constexpr std::size_t kPixelBytes = (kWidth + 1) / 2;
  std::uint8_t* row = file.data() + kBitmapPixelOffset;
  for (int y = 0; y < kHeight; ++y, row += kStride) {
    std::fill(row, row + kPixelBytes, kGreyPair);
    if (kWidth % 2 != 0) {
      row[kPixelBytes - 1] = kLightGrey << 4;
    }
  }
  return file;
}

SheetRenderer::SheetRenderer(Route route, Isa isa)
    : file_(blankSheetFile()), bands_(iterationLimit(route)), escapeRow_(escapeRowFunction(isa)) {
  for (int n = 1; n <= frameCount(route); ++n) {
    planes_.push_back(framePlane(route, n));
  }
}

std::size_t SheetRenderer::jobCount() const { return planes_.size() * FrameSheet::kFrameHeight; }

void SheetRenderer::run(std::size_t job) {
  const int n = static_cast<int>(job / FrameSheet::kFrameHeight) + 1;
  const int y = static_cast<int>(job % FrameSheet::kFrameHeight);
  std::uint8_t* out = file_.data() + bitmapByte(FrameSheet::kWidth, FrameSheet::kHeight,
                                                FrameSheet::left(n), FrameSheet::top(n) + y);
  renderFrameRow(planes_[static_cast<std::size_t>(n - 1)], y, escapeRow_, bands_, out);
}

std::vector<std::uint8_t> renderSheet(Route route, unsigned threads, Isa isa) {
  SheetRenderer sheet(route, isa);
  parallelFor(threads, sheet.jobCount(), [&sheet](std::size_t job) { sheet.run(job); });
  return sheet.take();
}

}  // namespace assets
