// How an 8-bit channel of the composed pixels goes into a narrower or wider
// channel of an X visual: to the level that shows it best.
#include <gtest/gtest.h>

#include <cstdlib>

#include "forms/backends/pixel_channel.hpp"

namespace forms {
namespace {

TEST(PixelChannel, EachValueGoesToTheNearestLevelOfTheChannel) {
  for (const int bits : {2, 3, 5, 6, 8, 10}) {
    SCOPED_TRACE(bits);
    const unsigned long top = (1ul << bits) - 1;
    for (unsigned value = 0; value <= 255; ++value) {
      const unsigned long level = nearestLevel(value, bits);
      ASSERT_LE(level, top) << value;
      // Level l shows l * 255 / top; the distances are compared times top,
      // where they are whole.
      const auto off = [&](unsigned long l) {
        return std::labs(static_cast<long>(l * 255) - static_cast<long>(value * top));
      };
      for (unsigned long other = 0; other <= top; ++other) {
        ASSERT_LE(off(level), off(other))
            << value << " goes to " << level << ", but " << other << " is nearer";
      }
    }
    EXPECT_EQ(nearestLevel(0, bits), 0u);
    EXPECT_EQ(nearestLevel(255, bits), top) << "white is the channel's full level";
  }
}

TEST(PixelChannel, LightGreyOnAThreeThreeTwoVisualIsGreyNotPaleBlue) {
  // 192 of 255: level 5 of 7 shows 182, level 2 of 3 shows 170. The top
  // bits alone, 6 of 7 and 3 of 3, showed 218 and 255.
  EXPECT_EQ(nearestLevel(192, 3), 5u);
  EXPECT_EQ(nearestLevel(192, 2), 2u);
}

}  // namespace
}  // namespace forms
