/*
 * Renders the two frame sheets in one shared pool, then the icon and the map, and gathers the four
 * files.
 */
#include "assets/pictures.hpp"

#include "assets/icon.hpp"
#include "assets/map.hpp"
#include "assets/sheet.hpp"

namespace assets {

Pictures renderPictures(unsigned threads) {
  const Isa isa = widestIsa();
  SheetRenderer longSheet(Route::Long, isa);
  SheetRenderer shortSheet(Route::Short, isa);
  renderTogether(threads, longSheet, shortSheet);
  Pictures pictures;
  pictures.icon = renderIcon();
  // take moves the file out, so it has to follow renderTogether.
  pictures.shortSheet = shortSheet.take();
  pictures.map = renderMap(threads);
  pictures.longSheet = longSheet.take();
  return pictures;
}

}  // namespace assets
