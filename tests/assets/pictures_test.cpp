#include <gtest/gtest.h>

#include "assets/icon.hpp"
#include "assets/map.hpp"
#include "assets/pictures.hpp"
#include "assets/sheet.hpp"

namespace {

// The shared pool puts every row where it belongs, whatever the number of
// threads: each picture comes out as its own renderer makes it on one thread.
TEST(RenderPictures, EachPictureAsItsOwnRendererMakesIt) {
  const assets::Pictures pictures = assets::renderPictures(3);
  EXPECT_EQ(pictures.icon.size(), 766u);
  EXPECT_EQ(pictures.map.size(), 61'114u);
  EXPECT_EQ(pictures.shortSheet.size(), 21'815'414u);
  EXPECT_EQ(pictures.longSheet.size(), 21'815'414u);
  EXPECT_EQ(pictures.icon, assets::renderIcon());
  EXPECT_EQ(pictures.map, assets::renderMap(1));
  EXPECT_TRUE(pictures.shortSheet == assets::renderSheet(assets::Route::Short, 1, assets::widestIsa()));
  EXPECT_TRUE(pictures.longSheet == assets::renderSheet(assets::Route::Long, 0, assets::widestIsa()));
}

}  // namespace
