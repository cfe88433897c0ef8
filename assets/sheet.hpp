#pragma once
// A frame sheet file: the frames of a route laid out on the FrameSheet grid,
// light grey wherever no frame lies. Each frame row is rendered straight into
// its place in the packed file.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "assets/bands.hpp"
#include "assets/escape.hpp"
#include "assets/frame.hpp"
#include "assets/routes.hpp"

namespace assets {

// The sheet's file with every frame still light grey.
std::vector<std::uint8_t> blankSheetFile();

// Renders a route's sheet one frame row per job, so that the rows of several
// sheets can share one pool of threads. Jobs touch disjoint bytes of the file.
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

std::vector<std::uint8_t> renderSheet(Route route, unsigned threads, Isa isa);

}  // namespace assets
