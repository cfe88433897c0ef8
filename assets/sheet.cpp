/*
 * Fills a bitmap file with the frames of a route, one sheet row per job. The constructor prepares
 * the file and one plane per frame. After that run only reads the planes and bands and writes its
 * own row, so jobs need no lock between them; take hands the file over once they are done.
 */
#include "assets/sheet.hpp"

#include <algorithm>

#include "assets/bitmap_file.hpp"
#include "assets/frame_sheet.hpp"
#include "assets/palette.hpp"
#include "assets/parallel.hpp"

namespace assets {

namespace {

constexpr std::uint8_t kGreyPair = kLightGrey << 4 | kLightGrey;
constexpr std::size_t kStride = bitmapRowBytes(FrameSheet::kWidth);
// Two pixels to a byte, rounded up: 16379 pixels need 8190 bytes.
constexpr std::size_t kPixelBytes = (FrameSheet::kWidth + 1) / 2;
constexpr std::size_t kFrameBytes = FrameSheet::kFrameWidth / 2;

// Light grey from byte `from` to the row's last pixel, then the zero padding.
void greyToRowEnd(std::uint8_t* row, std::size_t from) {
  std::fill(row + from, row + kPixelBytes, kGreyPair);
  // With an odd width the last byte holds one pixel, in its upper half; the lower half is left 0.
  if (FrameSheet::kWidth % 2 != 0) {
    row[kPixelBytes - 1] = kLightGrey << 4;
  }
  std::fill(row + kPixelBytes, row + kStride, std::uint8_t{0});
}

}  // namespace

SheetRenderer::SheetRenderer(Route route, Isa isa)
    : file_(newBitmapFile(FrameSheet::kWidth, FrameSheet::kHeight)),
      bands_(iterationLimit(route)),
      escapeRow_(escapeRowFunction(isa)) {
  // Frame n lands at index n - 1, the order by which run finds it.
  for (int n = 1; n <= frameCount(route); ++n) {
    planes_.push_back(framePlane(route, n));
  }
}

std::size_t SheetRenderer::jobCount() const { return FrameSheet::kHeight; }

void SheetRenderer::run(std::size_t job) {
  const int y = static_cast<int>(job);
  std::uint8_t* row = file_.data() + bitmapByte(FrameSheet::kWidth, FrameSheet::kHeight, 0, y);
  const int sheetRows = static_cast<int>(planes_.size()) / FrameSheet::kPerRow;
  for (int r = 0; r < sheetRows; ++r) {
    // Negative above this row of frames, kFrameHeight or more below it.
    const int frameY = y - FrameSheet::kRowStart[static_cast<std::size_t>(r)];
    if (frameY >= 0 && frameY < FrameSheet::kFrameHeight) {
      for (int j = 0; j < FrameSheet::kPerRow; ++j) {
        renderFrameRow(planes_[static_cast<std::size_t>(r * FrameSheet::kPerRow + j)], frameY,
                       escapeRow_, bands_, row + static_cast<std::size_t>(j) * kFrameBytes);
      }
      greyToRowEnd(row, FrameSheet::kPerRow * kFrameBytes);
      return;
    }
  }
  // No frame crosses this row, so it is grey from its first byte.
  greyToRowEnd(row, 0);
}

void renderTogether(unsigned threads, SheetRenderer& first, SheetRenderer& second) {
  const std::size_t firstJobs = first.jobCount();
  parallelFor(threads, firstJobs + second.jobCount(), [&](std::size_t job) {
    // Jobs are numbered through both sheets, the second's starting at firstJobs.
    if (job < firstJobs) {
      first.run(job);
    } else {
      second.run(job - firstJobs);
    }
  });
}

std::vector<std::uint8_t> renderSheet(Route route, unsigned threads, Isa isa) {
  SheetRenderer sheet(route, isa);
  parallelFor(threads, sheet.jobCount(), [&sheet](std::size_t job) { sheet.run(job); });
  return sheet.take();
}

}  // namespace assets
