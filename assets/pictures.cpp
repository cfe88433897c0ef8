#include "assets/pictures.hpp"

#include "assets/parallel.hpp"
#include "assets/sheet.hpp"

namespace assets {

Pictures renderPictures(unsigned threads) {
  const Isa isa = widestIsa();
  SheetRenderer longSheet(Route::Long, isa);
  SheetRenderer shortSheet(Route::Short, isa);
  const std::size_t longJobs = longSheet.jobCount();
  parallelFor(threads, longJobs + shortSheet.jobCount(), [&](std::size_t job) {
    if (job < longJobs) {
      longSheet.run(job);
    } else {
      shortSheet.run(job - longJobs);
    }
  });
  Pictures pictures;
  pictures.longSheet = longSheet.take();
  pictures.shortSheet = shortSheet.take();
  return pictures;
}

}  // namespace assets
