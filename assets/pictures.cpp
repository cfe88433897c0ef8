#include "assets/pictures.hpp"

#include "assets/icon.hpp"
#include "assets/map.hpp"
#include "assets/parallel.hpp"
#include "assets/sheet.hpp"

namespace assets {

Pictures renderPictures(unsigned threads) {
  const Isa isa = widestIsa();
  SheetRenderer longSheet(Route::Long, isa);
  SheetRenderer shortSheet(Route::Short, isa);
  // One pool for the rows of both sheets, so that neither waits on the other.
  const std::size_t longJobs = longSheet.jobCount();
  parallelFor(threads, longJobs + shortSheet.jobCount(), [&](std::size_t job) {
    if (job < longJobs) {
      longSheet.run(job);
    } else {
      shortSheet.run(job - longJobs);
    }
  });
  Pictures pictures;
  pictures.icon = renderIcon();
  pictures.shortSheet = shortSheet.take();
  pictures.map = renderMap(threads);
  pictures.longSheet = longSheet.take();
  return pictures;
}

}  // namespace assets
