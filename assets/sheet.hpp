#pragma once
// A frame sheet file: the frames of a route laid out on the FrameSheet grid,
// light grey wherever no frame lies. Every stored row is written once, frames
// rendered straight into their place in the packed file.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "assets/bands.hpp"
#include "assets/escape.hpp"
#include "assets/frame.hpp"
#include "assets/routes.hpp"

namespace assets {

// Renders a route's sheet one row of the sheet per job, so that the rows of
// several sheets can share one pool of threads. Jobs write disjoint rows of the
// file, and together every byte of its pixel rows.
class SheetRenderer {
 public:
  SheetRenderer(Route route, Isa isa);

  std::size_t jobCount() const;
  void run(std::size_t job);
  std::vector<std::uint8_t> take() { return std::move(file_); }

 private:
  std::vector<std::uint8_t> file_;
  std::vector<FramePlane> planes_;
  BandTable bands_;
  EscapeRowFn escapeRow_;
};

// Both sheets' rows in one pool, so that neither waits on the other.
void renderTogether(unsigned threads, SheetRenderer& first, SheetRenderer& second);

std::vector<std::uint8_t> renderSheet(Route route, unsigned threads, Isa isa);

}  // namespace assets
